// karvo_romaneio as a real process on both engines: the closed demo lot's report written as PDF
// and read back, and the refusals (unknown lot, wrong date, missing arguments) with their codes.

#include "pdf.h"
#include "testdb.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::EngineTest;

namespace {

// Runs the slaughter report program as a separate process and checks its exit code, its console
// text and the text of the PDF it writes. SetUp seeds the demo session, rodar() adds the options
// of the engine under test to the arguments of a test and collects both output streams in a Saida,
// and test::pdfText() turns the PDF back into text. The tests work on lot 1005 of company 1,
// closed two days ago, so the date they pass is worked out from today.
class RomaneioCliTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Follows the base SetUp because it writes through db(), and precedes any rodar(), whose
        // process looks the lot up in this database.
        test::seedDemoSession(db());
    }

    struct Saida {
        int codigo = -1;
        QString out, err;
    };

    Saida rodar(const QStringList& args)
    {
        // The child gets the same database as the fixture: a connection string for PostgreSQL, a
        // folder for SQLite.
        const QStringList banco = isPg() ? QStringList{QStringLiteral("--pg"), tdb().spec().pgConninfo}
                                         : QStringList{QStringLiteral("--db"), tdb().spec().sqliteFolder};
        QProcess p;
        p.start(QStringLiteral(KARVO_ROMANEIO_PATH), banco + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        Saida s;
        // A crash is reported as -1, which no test expects, instead of whatever exit code the
        // system left behind.
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // Decoded as UTF-8 because the expected messages contain accented letters, as in "Lote não
        // encontrado".
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        s.err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    QTemporaryDir dir;
};

TEST_P(RomaneioCliTest, WritesTheLotsReportAndRefusesWhatIsNotThere)
{
    // Demo lot 1005: company 1, closed two days ago, six animals.
    const QString dia = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    const QString pdf = dir.filePath(QStringLiteral("romaneio.pdf"));
    const Saida ok = rodar({QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"), dia,
                            QStringLiteral("--lot"), QStringLiteral("1005"), QStringLiteral("--out"), pdf});
    // Fatal, since after a failed run there would be no PDF for the checks below to read.
    ASSERT_EQ(ok.codigo, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains(QStringLiteral("Animais: 6"))) << ok.out.toStdString();
    // Runs of spaces and line breaks become one space, so a phrase is found even where the
    // extracted text breaks it over two lines.
    const QString texto = test::pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Romaneio de Abate")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Lote encerrado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pesadas: 6")));

    struct Caso {
        QStringList args;
        int codigo;
        const char* trecho;
    };
    // Company, date and lot must all match: 1003 belongs to company 1 but not to this day, and
    // 1005 has the right day but is asked of company 2; both give the same message. The next two
    // each leave out one required option, which the message names. The last one is valid up to the
    // writing, whose folder does not exist, and so ends with 1 instead of 2.
    const Caso casos[] = {
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"), dia, QStringLiteral("--lot"),
          QStringLiteral("1003"), QStringLiteral("--out"), pdf},
         2,
         "Lote não encontrado"},
        {{QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--date"), dia, QStringLiteral("--lot"),
          QStringLiteral("1005"), QStringLiteral("--out"), pdf},
         2,
         "Lote não encontrado"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"), dia, QStringLiteral("--lot"),
          QStringLiteral("1005")},
         2,
         "--out"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--lot"), QStringLiteral("1005"),
          QStringLiteral("--out"), pdf},
         2,
         "--date"},
        {{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"), dia, QStringLiteral("--lot"),
          QStringLiteral("1005"), QStringLiteral("--out"), dir.filePath(QStringLiteral("nao/existe/r.pdf"))},
         1,
         "Erro"},
    };
    // Non-fatal checks let the remaining cases run after a failure; the joined arguments tell
    // which case it was.
    for (const Caso& c : casos) {
        const Saida s = rodar(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(QChar(u' ')).toStdString() << "\n" << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.trecho))) << s.err.toStdString();
    }
}

TEST_P(RomaneioCliTest, ALotWithAColdWeightTellsItsShrink)
{
    const QString dia = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList args = {QStringLiteral("--company"), QStringLiteral("1"),
                              QStringLiteral("--date"),    dia,
                              QStringLiteral("--lot"),     QStringLiteral("1005"),
                              QStringLiteral("--out"),     dir.filePath(QStringLiteral("r.pdf"))};
    // The same arguments are used before and after the insert, so the cold weight is the only
    // difference between the two runs.
    const Saida antes = rodar(args);
    ASSERT_EQ(antes.codigo, 0) << antes.err.toStdString();
    // Without cold weights the line is left out altogether, not printed with zeros.
    EXPECT_FALSE(antes.out.contains(QStringLiteral("Quebra a frio"))) << antes.out.toStdString();
    // Half 1 of lot 1005 (128,40 kg hot) weighed cold at 125,20 kg.
    tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.PESAGEM_FRIA (ID_PESAGEM_FRIA, ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                              " LADO, CARCACA, PESO, ORIGEM, ATUAL) SELECT 1, ID_CARCACA_PESAGEM, 1005, 'A', 1, 125.2,"
                              " 'D', 1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1005 AND CARCACA1 = 1"));
    const Saida depois = rodar(args);
    ASSERT_EQ(depois.codigo, 0) << depois.err.toStdString();
    // 128,40 - 125,20 = 3,20 kg, and 3,20 / 128,40 = 2,49 %. The percentage is taken over the hot
    // weight of the one half weighed cold, not of the whole lot; the 12 are the two halves of each
    // of the six animals.
    EXPECT_TRUE(
        depois.out.contains(QStringLiteral("Quebra a frio: 3,20 kg (2,49 %), 1 de 12 meias carcaças pesadas a frio")))
        << depois.out.toStdString();
}

TEST_P(RomaneioCliTest, LanguageThreeWritesTheReportAndSpeaksInEnglish)
{
    const QString dia = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // Ends with --lot and no value on purpose: each call below must put the lot number first in
    // what it appends.
    const QStringList lote5 = {QStringLiteral("--language"), QStringLiteral("3"),      QStringLiteral("--company"),
                               QStringLiteral("1"),          QStringLiteral("--date"), dia,
                               QStringLiteral("--lot")};
    const Saida ok = rodar(lote5 + QStringList{QStringLiteral("1005"), QStringLiteral("--out"), pdf});
    ASSERT_EQ(ok.codigo, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains(QStringLiteral("Animals: 6"))) << ok.out.toStdString();
    const QString texto = test::pdfText(pdf).simplified();
    for (const char* e : {"Slaughter Report", "Lot closed", "Weighed: 6", "By weight class"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    // The Portuguese title must be gone, which shows that the language reaches the document and
    // not only the console.
    EXPECT_FALSE(texto.contains(QStringLiteral("Romaneio de Abate")));

    // Here 1003 is again a lot of another day. The code is the same as in Portuguese; only the
    // text changes with the language.
    const Saida semLote = rodar(lote5 + QStringList{QStringLiteral("1003"), QStringLiteral("--out"), pdf});
    EXPECT_EQ(semLote.codigo, 2);
    EXPECT_TRUE(semLote.err.contains(QStringLiteral("Error: Lot not found: lot 1003 of company 1")))
        << semLote.err.toStdString();
    // Help is answered without company, date, lot or output file, on standard output and with code
    // 0, so it has to come before the check for missing options.
    const Saida ajuda = rodar({QStringLiteral("--language"), QStringLiteral("3"), QStringLiteral("--help")});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.out.contains(QStringLiteral("Slaughter date of the lot"))) << ajuda.out.toStdString();
}

KARVO_INSTANTIATE_ENGINES(RomaneioCliTest);

} // namespace
