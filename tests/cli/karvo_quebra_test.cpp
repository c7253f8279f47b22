// karvo_quebra as a real process on both engines, over a small fixture of cold readings of the
// demo's closed lot: the table and the CSV of the period with figures worked out by hand from the
// fixture, a lot without cold weights, and the refusals with their exit codes.

#include "testdb.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// Runs the shrink program as a separate process and checks what an operator would get from it:
// exit code, console text and CSV. SetUp adds cold weighings of lot 1005 to the demo session,
// rodar() starts the program with the options of the engine under test and returns its result as a
// Saida, and the tests compare that with the figures of the fixture. The weighings must be in the
// database before rodar() is called, because the child process reads them for itself.
class QuebraCliTest : public test::DemoSessionTest {
protected:
    void SetUp() override
    {
        DemoSessionTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the inserts would run on a session that was never built.
        if (HasFatalFailure())
            return;
        // Lot 1005 (company 1, two days ago): half 1 (128,40 hot) at 125,20; half 4 (139,80) weighed
        // twice, 130,00 then 136,30; half 9 (160,30) at 156,90. Hot 428,50, cold 418,40.
        const struct {
            int id;
            const char* campo;
            // Used twice in the insert: stored as CARCACA, and matched against the column named by
            // campo to find the hot weighing of the half.
            int numero;
            const char* lado;
            double peso;
            // Entries 2 and 3 are the same half, and only the one with 1 may count: taking 130,00
            // instead would give 412,10 cold, and adding both 548,40.
            int atual;
        } leituras[] = {{1, "CARCACA1", 1, "A", 125.20, 1},
                        {2, "CARCACA2", 4, "B", 130.00, 0},
                        {3, "CARCACA2", 4, "B", 136.30, 1},
                        {4, "CARCACA1", 9, "A", 156.90, 1}};
        // The insert selects from the hot weighing, so a number that matches no row inserts
        // nothing and raises no error; it would show only as wrong totals in the tests. The weight
        // is formatted with a decimal point whatever the locale, as SQL needs.
        for (const auto& l : leituras)
            tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.PESAGEM_FRIA (ID_PESAGEM_FRIA, ID_CARCACA_PESAGEM,"
                                      " ID_LOTE_ABATE, LADO, CARCACA, PESO, ORIGEM, ATUAL)"
                                      " SELECT %1, ID_CARCACA_PESAGEM, 1005, '%2', %3, %4, 'D', %5"
                                      " FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1005 AND %6 = %3")
                           .arg(l.id)
                           .arg(QLatin1String(l.lado))
                           .arg(l.numero)
                           .arg(l.peso, 0, 'f', 2)
                           .arg(l.atual)
                           .arg(QLatin1String(l.campo)));
    }

    struct Saida {
        // Stays negative for a process that did not end normally, so a crash cannot pass for one
        // of the expected codes 0, 1 and 2.
        int codigo = -1;
        QString out, err;
    };
    Saida rodar(const QStringList& args)
    {
        const QStringList banco = isPg() ? QStringList{QStringLiteral("--pg"), tdb().spec().pgConninfo}
                                         : QStringList{QStringLiteral("--db"), tdb().spec().sqliteFolder};
        QProcess p;
        p.start(QStringLiteral(KARVO_QUEBRA_PATH), banco + args);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    static QString dia(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

    QTemporaryDir dir;
};

TEST_P(QuebraCliTest, ListsThePeriodsLotsWithTheShrinkOfTheHalvesWeighedCold)
{
    const QString csv = dir.filePath(QStringLiteral("quebra.csv"));
    const Saida s = rodar({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), dia(-2),
                           QStringLiteral("--to"), dia(0), QStringLiteral("--csv"), csv});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Both ends of the period are included: lot 1005 lies on the first day, the other three on the
    // last. The 20 halves are 12 of lot 1005 and 8 of lot 1002.
    EXPECT_TRUE(s.out.contains(QStringLiteral("Lotes: 4"))) << s.out.toStdString();
    // 10,10 / 428,50 = 2,357 %
    EXPECT_TRUE(s.out.contains(QStringLiteral("Quebra do período: 10,10 kg (2,36 %) em 3 de 20 meias")))
        << s.out.toStdString();

    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lot 1005 two days ago, then today's lots of company 1 (1001 and 1003 without weighings).
    const QString esperado
        = QStringLiteral("data;lote;cabecas;meias;meias_frio;peso_quente_kg;peso_frio_kg;quebra_kg;quebra_pct\n")
        + dia(-2) + QStringLiteral(";1005;6;12;3;428,50;418,40;10,10;2,36\n") + dia(0)
        + QStringLiteral(";1001;0;0;0;0,00;0,00;0,00;\n") + dia(0) + QStringLiteral(";1002;4;8;0;0,00;0,00;0,00;\n")
        + dia(0) + QStringLiteral(";1003;0;0;0;0,00;0,00;0,00;\n");
    // The hot weight covers only halves that also have a cold one, so lot 1002 shows 8 halves but
    // 0,00 hot. With nothing to divide by, the percentage is left empty and the line ends in a
    // semicolon.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), esperado);

    // A day without lots: an empty list, the header only.
    const Saida vazio = rodar({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), dia(-1),
                               QStringLiteral("--to"), dia(-1), QStringLiteral("--csv"), csv});
    ASSERT_EQ(vazio.codigo, 0) << vazio.err.toStdString();
    EXPECT_TRUE(vazio.out.contains(QStringLiteral("Nenhuma meia carcaça pesada a frio no período")));
    f.close();
    // Opened again to read from the start. The first run left five lines in this same file, so a
    // single one shows that it was replaced and not appended to.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 1);
}

TEST_P(QuebraCliTest, WrongArgumentsAndAFileThatCannotBeWrittenHaveTheirCodes)
{
    // Code 2 goes with refused arguments, code 1 with a CSV that cannot be created. A period
    // without its end is reported under --from, although --to is the missing option.
    const struct {
        QStringList args;
        int codigo;
        const char* trecho;
    } casos[] = {
        {{QStringLiteral("--from"), dia(-2), QStringLiteral("--to"), dia(0)}, 2, "--company"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), dia(-2)}, 2, "--from"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("31/02/2026"),
          QStringLiteral("--to"), dia(0)},
         2,
         "--from"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), dia(0), QStringLiteral("--to"),
          dia(-2)},
         2,
         "termina antes"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"), dia(-2), QStringLiteral("--to"),
          dia(0), QStringLiteral("--csv"), dir.filePath(QStringLiteral("nao/existe/q.csv"))},
         1,
         "Erro"},
        {{QStringLiteral("--language"), QStringLiteral("3"), QStringLiteral("--company"), QStringLiteral("x")},
         2,
         "Give the company"},
    };
    for (const auto& c : casos) {
        const Saida s = rodar(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(QChar(u' ')).toStdString() << "\n" << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.trecho))) << s.err.toStdString();
    }
}

KARVO_INSTANTIATE_ENGINES(QuebraCliTest);

} // namespace
