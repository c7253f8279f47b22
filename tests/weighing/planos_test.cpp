// The statements of the operator's work (generating weighings, typing a row on the screen, the
// lot's list and totals, importing a file) find their rows through an index however the planner's
// figures were left: made by the demo while the database was tiny and a history added after them,
// as a site's database ages, or none at all. On PostgreSQL both the plan made for the values and
// the one a kept statement may be given once for any value.

#include "db/database.h"
#include "db/query.h"
#include "demo_lots.h"
#include "framework/dataset_model.h"
#include "rules/gerar_pesagens.h"
#include "rules/importacao.h"
#include "screen_session.h"
#include "server/routines.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// The tables that grow with every day of slaughter: reading one of them whole is what a plan
// must never do, whatever size the figures give them.
const QStringList& tabelasQueCrescem()
{
    static const QStringList t
        = {QStringLiteral("CARCACA_PESAGEM"), QStringLiteral("REGISTRO_ABATE"), QStringLiteral("LOTE_ABATE"),
           QStringLiteral("TOTAL_LOTE"), QStringLiteral("CAPTURA_PESO")};
    return t;
}

enum class Figuras { DaDemo, Nenhuma };

class PlanosTest : public test::ScreenSessionTest {
protected:
    PlanosTest() : ScreenSessionTest(ui::Answer::Yes) {}

    void TearDown() override
    {
        db().statementRunning = nullptr;
        ScreenSessionTest::TearDown();
    }

    // Three thousand closed lots of ten weighings, each weighing with a capture record, added after
    // the demo analysed its tiny tables and never analysed since: the figures say a few rows where
    // there are tens of thousands (PostgreSQL plans from a table's real size, so it must really be
    // big enough that reading it whole is the wrong plan).
    void envelhecer()
    {
        if (isPg())
            for (const QString& t : tabelasQueCrescem())
                tdb().exec(QStringLiteral("ALTER TABLE KARVO_PEC.%1 SET (autovacuum_enabled = false)").arg(t));
        // In one transaction, which the server's triggers are told is written in bulk.
        Transaction t(db());
        if (isPg())
            server::marcarEscritaEmBloco(db());
        const QString numeros = QStringLiteral("WITH RECURSIVE N(K) AS (SELECT 0 UNION ALL SELECT K + 1 FROM N "
                                               "WHERE K < %1) ");
        tdb().exec(
            QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                           "SEQUENCIA, DATA, DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO, PESAGENS_IMPORTADAS) ")
            + numeros.arg(2999)
            + QStringLiteral("SELECT 900000 + N.K, L.ID_ORDEM_COMPRA_GADO, 9000 + N.K, 1, L.DATA, L.DATA, "
                             "'ADMIN', 0 FROM N CROSS JOIN KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = 1005"));
        tdb().exec(
            QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, "
                           "PESO1, CARCACA2, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, "
                           "ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_CARCACA, ORIGEM, MODIFICADO, TARA, NOME_TERMINAL) ")
            + numeros.arg(29999)
            + QStringLiteral(
                "SELECT 9000000 + N.K, 900000 + N.K / 10, 2 * (N.K % 10) + 1, C.PESO1, 2 * (N.K % 10) + 2, "
                "C.PESO2, C.ID_ESPECIE_GADO, C.ID_CLASSIFICACAO_PESAGEM, C.ID_QUALIDADE_CARCACA, "
                "C.ID_TIPIFICACAO_GADO, C.ID_TIPIFICACAO_CARCACA, 'M', 0, C.TARA, 'HISTORICO' "
                "FROM N CROSS JOIN KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_CARCACA_PESAGEM = 1"));
        tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.CAPTURA_PESO (ID_CAPTURA_PESO, ID_CARCACA_PESAGEM, CAMPO, "
                                  "ORIGEM, PESO, ESTACAO, USUARIO) ")
                   + numeros.arg(29999)
                   + QStringLiteral("SELECT 9000000 + N.K, 9000000 + N.K, 'PESO1', 'D', 100, 'HISTORICO', 'ADMIN' "
                                    "FROM N"));
        t.commit();
        ASSERT_GE(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE")).toNumber(), 30000);
    }

    // Takes away every figure the planner had of the growing tables.
    void apagarFiguras()
    {
        if (isPg()) {
            for (const QString& t : tabelasQueCrescem()) {
                const QString oid = QStringLiteral("'karvo_pec.%1'::regclass").arg(t.toLower());
                tdb().exec(QStringLiteral("DELETE FROM pg_statistic WHERE starelid = %1").arg(oid));
                tdb().exec(QStringLiteral("UPDATE pg_class SET reltuples = -1, relpages = 0 WHERE oid = %1").arg(oid));
            }
            return;
        }
        // Analysing the schema's catalogue makes the connection read the figures again: none.
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.sqlite_stat1"));
        tdb().exec(QStringLiteral("ANALYZE KARVO_PEC.sqlite_master"));
    }

    // The plan's lines that read a growing table whole.
    QStringList varreduras(const BoundStatement& b, PlanKind kind)
    {
        QStringList achadas;
        const QStringList plano = explainPlan(db(), b, kind);
        if (isPg()) {
            static const QRegularExpression seq(QStringLiteral("Seq Scan on (\\w+)"));
            for (const QString& linha : plano) {
                const auto m = seq.match(linha);
                if (m.hasMatch() && tabelasQueCrescem().contains(m.captured(1).toUpper()))
                    achadas << linha.trimmed();
            }
            return achadas;
        }
        // SQLite names a table in its plan by its alias when it has one.
        QStringList nomes;
        static const QRegularExpression tabela(QStringLiteral("KARVO_PEC\\.(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QStringList palavras
            = {QStringLiteral("SET"),   QStringLiteral("WHERE"),  QStringLiteral("JOIN"),  QStringLiteral("ON"),
               QStringLiteral("LEFT"),  QStringLiteral("INNER"),  QStringLiteral("GROUP"), QStringLiteral("ORDER"),
               QStringLiteral("UNION"), QStringLiteral("VALUES"), QStringLiteral("LIMIT"), QStringLiteral("CROSS")};
        for (auto it = tabela.globalMatch(b.sql); it.hasNext();) {
            const auto m = it.next();
            if (!tabelasQueCrescem().contains(m.captured(1).toUpper()))
                continue;
            nomes << QStringLiteral("KARVO_PEC.") + m.captured(1).toUpper();
            if (!m.captured(2).isEmpty() && !palavras.contains(m.captured(2).toUpper()))
                nomes << m.captured(2).toUpper();
        }
        static const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
        for (const QString& linha : plano) {
            const auto m = scan.match(linha.trimmed());
            if (m.hasMatch() && nomes.contains(m.captured(1).toUpper()))
                achadas << linha.trimmed();
        }
        return achadas;
    }

    // Every statement that ran, once, in the order it first ran.
    QVector<BoundStatement> vistos;

    void observar()
    {
        db().statementRunning = [this](const BoundStatement& b) {
            static const QRegularExpression dados(QStringLiteral("^\\s*(select|insert|update|delete|with)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
            if (!dados.match(b.sql).hasMatch())
                return;
            for (const BoundStatement& v : std::as_const(vistos))
                if (v.sql == b.sql)
                    return;
            vistos.append(b);
        };
    }

    // Weighings of lot 1003 as the generation dialog makes them.
    rules::PesagemGerar geracao(double endereco) { return test::pesagemDoLote1003(db(), endereco); }

    // What an operator does on a working day, on lot 1003 (generated and typed) and lot 1001
    // (imported).
    void trabalhar()
    {
        rules::GerarPesagensCarcaca(db(), geracao(1), 15);

        TF_CarcacaPesagem& s = showScreen();
        pickLot(1003);
        ASSERT_GE(s.MainTable->recordCount(), 2);
        ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QStringLiteral("120")));
        ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 4), QStringLiteral("118")));
        s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2)); // leaving the row writes it
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QChar(u'|')).toStdString();
        screen.reset();

        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QStringList linhas;
        for (int i = 1; i <= 3; ++i)
            linhas << QStringList{QString::number(i),
                                  hoje,
                                  QStringLiteral("1"),
                                  QStringLiteral("10"),
                                  QStringLiteral("1"),
                                  QStringLiteral("2"),
                                  QStringLiteral("1"),
                                  QStringLiteral("4"),
                                  QStringLiteral("120.50"),
                                  QStringLiteral("119.25"),
                                  QString()}
                          .join(QChar(u';'));
        const auto lote = rules::LerLoteImportacao(db(), 1001, 1);
        ASSERT_TRUE(lote.has_value());
        rules::ImportacaoPesagem run(db(), rules::LerLayoutImportacao(db(), 1), *lote);
        EXPECT_EQ(run.importar(linhas).animais, 3);
    }

    void verificar(Figuras figuras)
    {
        envelhecer();
        if (figuras == Figuras::Nenhuma)
            apagarFiguras();

        // The check itself sees a scan where there is one.
        BoundStatement inteira;
        inteira.sql = QStringLiteral("SELECT C.PESO1 FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.NOME_TERMINAL = 'X'");
        EXPECT_FALSE(varreduras(inteira, PlanKind::ForValues).isEmpty());

        observar();
        trabalhar();
        db().statementRunning = nullptr;

        const auto escreve = [this](const char* tabela) {
            for (const BoundStatement& b : std::as_const(vistos))
                if (b.sql.contains(QLatin1String(tabela)) && b.sql.trimmed().startsWith(QLatin1String("UPDATE")))
                    return true;
            return false;
        };
        EXPECT_TRUE(escreve("REGISTRO_ABATE")) << "the generation's records were not seen";
        EXPECT_TRUE(escreve("CARCACA_PESAGEM")) << "the typed row was not seen";

        QStringList falhas;
        for (const BoundStatement& b : std::as_const(vistos)) {
            QVector<PlanKind> tipos{PlanKind::ForValues};
            if (isPg() && !b.values.isEmpty())
                tipos << PlanKind::Generic;
            for (PlanKind k : tipos)
                if (!varreduras(b, k).isEmpty())
                    falhas << QStringLiteral("%1%2\n%3\n")
                                  .arg(k == PlanKind::Generic ? QStringLiteral("(generic) ") : QString(),
                                       b.sql.simplified(), explainPlan(db(), b, k).join(QChar(u'\n')));
        }
        EXPECT_TRUE(falhas.isEmpty()) << vistos.size() << " statements, full reads:\n"
                                      << falhas.join(QChar(u'\n')).toStdString();
    }
};

TEST_P(PlanosTest, FiguresOfTheTinyDemoAndAHistoryAddedAfterThem)
{
    verificar(Figuras::DaDemo);
}

TEST_P(PlanosTest, NoFiguresAtAll)
{
    verificar(Figuras::Nenhuma);
}

// The server checks every written weighing's keys, and deletes every deleted weighing's slaughter
// record, with statements of its own that it plans once for the session and keeps. A session that
// wrote and deleted a few weighings one at a time while the tables were tiny keeps plans that read
// them whole; a bulk write then grows the tables under those plans, and read once per row they made
// a 25,000-animal import seven times slower and emptying its lot took 18 s. In a bulk transaction
// no growing table may be read whole once per row, however the session's plans were made.
TEST_P(PlanosTest, BulkWritesAfterPlansKeptWhileTheTablesWereTiny)
{
    if (!isPg())
        GTEST_SKIP() << "SQLite plans each statement when it is prepared and keeps no plan of its own checks";
    const rules::PesagemGerar p = geracao(0);
    QVector<double> ids;
    for (int i = 0; i < 8; ++i)
        ids << rules::GerarPesagemCarcaca(db(), p).idCarcacaPesagem;
    for (double id : std::as_const(ids)) {
        Query q(db());
        q.setSql(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :ID"));
        q.bindNumber(QStringLiteral("ID"), id);
        q.execSql();
    }

    // Whole reads of the growing tables so far, as the server counts them for this session (what it
    // has not yet published of earlier transactions included: the difference is what came between).
    const auto leituras = [this] {
        QHash<QString, double> n;
        for (const QString& tabela : tabelasQueCrescem())
            n[tabela] = tdb()
                            .scalar(QStringLiteral("SELECT COALESCE(SUM(seq_scan), 0) FROM pg_stat_xact_user_tables "
                                                   "WHERE schemaname = 'karvo_pec' AND relname = '%1'")
                                        .arg(tabela.toLower()))
                            .toNumber();
        return n;
    };
    constexpr int kPesagens = 3000;
    Transaction t(db());
    const auto antes = leituras();
    rules::GerarPesagensCarcaca(db(), p, kPesagens);
    server::marcarEscritaEmBloco(db());
    Query apaga(db());
    apaga.setSql(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1003"));
    apaga.execSql();
    EXPECT_GE(apaga.rowsAffected(), kPesagens);
    const auto depois = leituras();
    QStringList lidas;
    for (const QString& tabela : tabelasQueCrescem())
        if (depois[tabela] - antes[tabela] >= kPesagens / 100)
            lidas << QStringLiteral("%1: %2").arg(tabela).arg(depois[tabela] - antes[tabela]);
    EXPECT_TRUE(lidas.isEmpty()) << "whole reads while " << kPesagens << " weighings were written and deleted in bulk: "
                                 << lidas.join(QStringLiteral(", ")).toStdString();
}

KARVO_INSTANTIATE_ENGINES(PlanosTest);

} // namespace
