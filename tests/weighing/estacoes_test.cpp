// Four workstations on one embedded database folder, each a process of its own running the
// weighing screen at one operation a second (typing rows, generating weighings, opening the lot
// again): no operation is lost to another workstation's write, and no read refused while another
// writes turns into "not found" or a zero.

#include "db/query.h"
#include "demo_lots.h"
#include "rules/gerar_pesagens.h"
#include "testdb.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace karvo;

namespace {

class EstacoesTest : public test::DemoSessionTest {};

TEST_P(EstacoesTest, FourWorkstationsOnOneFolderLoseNoOperationToEachOther)
{
    if (isPg())
        GTEST_SKIP() << "the embedded database's folder shared by processes";
    constexpr int kEstacoes = 4;
    constexpr int kSegundos = 15;
    // Heads enough for what the workstations generate, and rows for them to type.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = 200 WHERE ID_LOTE_ABATE = 1003"));
    rules::PesagemGerar p = test::pesagemDoLote1003(db(), 0);
    p.nomeTerminal = QStringLiteral("PREPARO");
    rules::GerarPesagensCarcaca(db(), p, 24);

    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < kEstacoes; ++i) {
        auto proc = std::make_unique<QProcess>();
        proc->start(QStringLiteral(KARVO_ESTACAO_CARGA_PATH),
                    {tdb().spec().sqliteFolder, QStringLiteral("1003"), QString::number(i), QString::number(kEstacoes),
                     QString::number(kSegundos)});
        ASSERT_TRUE(proc->waitForStarted(10000));
        estacoes.push_back(std::move(proc));
    }
    int operacoes = 0;
    int linhas = 0;
    for (auto& proc : estacoes) {
        ASSERT_TRUE(proc->waitForFinished((kSegundos + 60) * 1000));
        const QString saida = QString::fromUtf8(proc->readAllStandardOutput());
        const QString erros = QString::fromUtf8(proc->readAllStandardError());
        EXPECT_EQ(proc->exitCode(), 0) << qPrintable(erros);
        EXPECT_FALSE(erros.contains(QLatin1String("falha:"))) << qPrintable(erros);
        const QRegularExpression fim(QStringLiteral("operacoes (\\d+) falhas (\\d+)"));
        const auto f = fim.match(saida);
        ASSERT_TRUE(f.hasMatch()) << qPrintable(saida + erros);
        EXPECT_EQ(f.captured(2).toInt(), 0) << qPrintable(erros);
        operacoes += f.captured(1).toInt();
        // What each workstation typed last in each of its rows is what the database holds.
        const QRegularExpression peso(QStringLiteral("^peso (\\d+) (\\d+) (\\d+)$"),
                                      QRegularExpression::MultilineOption);
        for (auto it = peso.globalMatch(saida); it.hasNext();) {
            const auto m = it.next();
            const QString id = m.captured(1);
            EXPECT_EQ(
                tdb()
                    .scalar(QStringLiteral("SELECT PESO1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1")
                                .arg(id))
                    .toNumber(),
                m.captured(2).toDouble())
                << qPrintable(id);
            EXPECT_EQ(
                tdb()
                    .scalar(QStringLiteral("SELECT PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1")
                                .arg(id))
                    .toNumber(),
                m.captured(3).toDouble())
                << qPrintable(id);
            ++linhas;
        }
    }
    // The pace is one a second; a busy machine may let a workstation do fewer, never none.
    EXPECT_GE(operacoes, kEstacoes * kSegundos / 2);
    EXPECT_GT(linhas, kEstacoes * 3);
    // The lot's totals agree with a recount after all that.
    EXPECT_EQ(tdb()
                  .scalar(QStringLiteral("SELECT QUANTIDADE FROM KARVO_PEC.TOTAL_LOTE WHERE ID_LOTE_ABATE = 1003"))
                  .toNumber(),
              tdb()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1003"))
                  .toNumber());
}

KARVO_INSTANTIATE_ENGINES(EstacoesTest);

} // namespace
