// The lot as the database holds it and its operations, without a window: what the lot allows,
// its remaining heads, and closing, reopening, undoing an import and recording the weighing times
// when another workstation changed the lot since it was read.

#include "db/errors.h"
#include "db/query.h"
#include "rules/lote_abate.h"
#include "rules/quarteio.h"
#include "server/routines.h"
#include "testdb.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

using namespace karvo;
using namespace karvo::rules;
using karvo::test::EngineTest;

namespace {

// Demo lots of today: 1001 with 20 heads and nothing weighed, 1002 with 16 heads and four
// weighings, 1003 with 25 heads; 1005 (two days ago) closed and in a closed settlement.
constexpr double kLoteCsv = 1001, kLotePesado = 1002, kLoteVazio = 1003, kLoteAcertado = 1005;

class LoteAbateTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        test::seedDemoSession(db());
    }
    void exec(const QString& sql) { tdb().exec(sql); }
    double scalar(const QString& sql) { return tdb().scalar(sql).toNumberOr(0); }
    double pesagens(double lote)
    {
        return scalar(
            QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1").arg(lote));
    }
};

TEST_P(LoteAbateTest, WhatTheLotAllowsComesFromItsRowNotFromItsWeighings)
{
    const struct {
        const char* why;
        double lote;
        const char* change; // made before the lot is read; empty for the demo as it is
        EstadoLote estado;
        bool importado, desfaz;
        double cabecas, pesadas;
    } cases[] = {
        {"open with weighings", kLotePesado, "", EstadoLote::Aberto, false, false, 16, 4},
        {"closed", kLotePesado, "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1002",
         EstadoLote::Encerrado, false, false, 16, 4},
        {"closed without weighings", kLoteVazio,
         "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1003", EstadoLote::Encerrado,
         false, false, 25, 0},
        {"in a closed settlement", kLoteAcertado, "", EstadoLote::Travado, false, false, 6, 6},
        {"its settlements all cancelled", kLoteAcertado, "UPDATE KARVO_PEC.ACERTO SET CANCELADO = 1",
         EstadoLote::Encerrado, false, false, 6, 6},
        {"imported, with what it imported", kLotePesado,
         "UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = 1002", EstadoLote::Aberto, true,
         true, 16, 4},
        {"imported, but every weighing deleted since", kLoteVazio,
         "UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = 1003", EstadoLote::Aberto, true,
         false, 25, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Transaction t(db()); // undone after each case
        if (*c.change)
            exec(QString::fromUtf8(c.change));
        const LoteAbate l = lerLote(db(), c.lote);
        ASSERT_TRUE(l.encontrado);
        EXPECT_EQ(l.estado(), c.estado);
        EXPECT_EQ(l.importado(), c.importado);
        EXPECT_EQ(l.desfazImportacao(), c.desfaz);
        EXPECT_EQ(l.cabecas, c.cabecas);
        EXPECT_EQ(l.pesadas, c.pesadas);
    }
    EXPECT_FALSE(lerLote(db(), 9999).encontrado);
}

TEST(RemainingHeads, AreTheHeadsReceivedLessTheWeighingsAndRefuseWithTheirMessage)
{
    LoteAbate l;
    l.cabecas = 40;
    l.pesadas = 38;
    EXPECT_EQ(recusaSaldo(l, 2), QString());
    EXPECT_EQ(recusaSaldo(l, 3),
              QStringLiteral("Operação não permitida! Quantidade de animais informada(3) "
                             "ultrapassou a quantidade restante do Lote (2), (Recebidas = 40) - "
                             "(Pesadas = 38)!"));
    l.pesadas = 41; // more weighed than received (dead animals weighed too)
    EXPECT_EQ(recusaSaldo(l, 0),
              QStringLiteral("Operação não permitida! Quantidade de animais informada(0) "
                             "ultrapassou a quantidade restante do Lote (-1), (Recebidas = 40) - "
                             "(Pesadas = 41)!"));
}

// Every operation reads the lot again under its lock: a screen that read it before another
// workstation changed it never acts on what it read.
TEST_P(LoteAbateTest, OperationsCheckTheLotAgainUnderItsLockWhateverTheScreenRead)
{
    const QString nome = tdb().openAnother(QStringLiteral("b"));
    Database outra(nome);
    outra.adoptHandle(nome);
    const auto naOutra = [&outra](const QString& sql) {
        Query q(outra);
        q.setSql(sql);
        q.execSql();
    };
    // Lot 1002 imported: its four weighings are what it imported.
    exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = 1002"));
    const QDateTime horario(QDate::currentDate(), QTime(6, 30));
    const auto mensagemDe = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    };
    const struct {
        const char* why;
        QString elsewhere; // what the other workstation did
        std::function<void()> operation; // what this one does afterwards
        QString refused; // the start of the refusal
        std::function<void()> unchanged; // what proves that nothing was done
    } cases[] = {
        {"undo import of a lot closed elsewhere",
         "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1002",
         [&] { desfazerImportacao(db(), kLotePesado); }, mensagemDesfazerLoteEncerrado(),
         [&] { EXPECT_EQ(pesagens(kLotePesado), 4); }},
        {"closing a lot closed elsewhere",
         "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1002",
         [&] { encerrarLote(db(), kLotePesado, 1); }, LoteEncerrado::mensagem(),
         [&] {
             EXPECT_EQ(
                 scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.PRECO_LOTE_ABATE WHERE ID_LOTE_ABATE = 1002")),
                 0);
         }},
        {"weighing times into a lot closed elsewhere",
         "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1002",
         [&] { gravarHorarios(db(), kLotePesado, horario, horario); }, LoteEncerrado::mensagem(),
         [&] {
             EXPECT_EQ(
                 scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002 AND DATA_INICIO IS NULL")),
                 1);
         }},
        {"reopening a lot released for invoicing elsewhere",
         "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA, DATA_LIBERACAO_FAT = DATA WHERE ID_LOTE_ABATE = "
         "1002",
         [&] { liberarLote(db(), kLotePesado, 1); },
         QStringLiteral("Atenção!\rEste Lote já foi liberado para o Faturamento"),
         [&] { EXPECT_FALSE(lerLote(db(), kLotePesado).aberto()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(lerLote(db(), kLotePesado).aberto()); // as the screen read it
        naOutra(c.elsewhere);
        const QString refused = mensagemDe(c.operation);
        EXPECT_TRUE(refused.startsWith(c.refused)) << qPrintable(refused);
        c.unchanged();
        naOutra(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL, DATA_LIBERACAO_FAT = NULL "
                               "WHERE ID_LOTE_ABATE = 1002"));
    }

    // An import undone elsewhere (and new weighings made there since) is not undone again: what
    // the lot holds now was not imported.
    naOutra(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 0 WHERE ID_LOTE_ABATE = 1002"));
    EXPECT_FALSE(desfazerImportacao(db(), kLotePesado));
    EXPECT_EQ(pesagens(kLotePesado), 4);

    // As the lot is: the import is undone, records and weighings together, and the mark cleared.
    exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = 1002"));
    EXPECT_TRUE(desfazerImportacao(db(), kLotePesado));
    EXPECT_EQ(pesagens(kLotePesado), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1002")), 0);
    EXPECT_FALSE(lerLote(db(), kLotePesado).importado());
}

// Closing quarters, and reopening reverses, the weighings the configuration selects: with "P"
// those of this module's origin, with "E" those whose destination makes virtual quarters, with
// any other value none.
TEST_P(LoteAbateTest, ClosingQuartersAndReopeningReversesWhatTheConfigurationSelects)
{
    exec(QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = 120, PESO2 = 118 WHERE ID_LOTE_ABATE = 1002"));
    const auto pecas = [this] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PCP.QUARTEIO_CARCACA Q JOIN KARVO_PEC.CARCACA_PESAGEM "
                                     "C ON C.ID_CARCACA_PESAGEM = Q.ID_CARCACA_PESAGEM WHERE C.ID_LOTE_ABATE = 1002"));
    };
    const struct {
        const char* config;
        int quarteadas;
    } cases[] = {{"P", 4}, {"E", 0}, {"X", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        exec(QStringLiteral("UPDATE KARVO.CONFIG_KARVO SET GERAR_ESTOQUE_ABATE = '%1'").arg(QLatin1String(c.config)));
        EXPECT_EQ(encerrarLote(db(), kLotePesado, 1).size(), c.quarteadas);
        EXPECT_FALSE(lerLote(db(), kLotePesado).aberto());
        EXPECT_EQ(pecas(), c.quarteadas * 4); // two halves, a fore and a hind quarter each
        EXPECT_EQ(verificarQuarteio(db(), kLotePesado).passe, PasseQuarteio::Nenhum);
        EXPECT_EQ(liberarLote(db(), kLotePesado, 1).size(), c.quarteadas);
        EXPECT_TRUE(lerLote(db(), kLotePesado).aberto());
        EXPECT_EQ(pecas(), 0);
    }
    // "E" takes the weighings whose destination quarters virtually, whatever their origin.
    exec(QStringLiteral("UPDATE KARVO.CONFIG_KARVO SET GERAR_ESTOQUE_ABATE = 'E'"));
    exec(QStringLiteral("UPDATE KARVO_PEC.TIPIFICACAO_GADO SET GERA_QUARTEIO_VIRTUAL = 1 WHERE ID_TIPIFICACAO_GADO IN "
                        "(SELECT ID_TIPIFICACAO_GADO FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 1)"));
    EXPECT_GE(encerrarLote(db(), kLotePesado, 1).size(), 1);
}

KARVO_INSTANTIATE_ENGINES(LoteAbateTest);

} // namespace
