// The printed outputs in Spanish and English (the slaughter report and the half-carcass labels
// written as PDF and read back), the label setting's dialog, and the messages of the rules and of
// the server routines that reach the operator.

#include "texts_fixture.h"

#include "db/errors.h"
#include "framework/language.h"
#include "pdf.h"
#include "print/etiqueta_meia_carcaca_impressao.h"
#include "print/romaneio_abate_relatorio.h"
#include "rules/captura_peso.h"
#include "rules/impressao_etiqueta.h"
#include "rules/lote_abate.h"
#include "rules/romaneio_abate.h"
#include "server/connection.h"
#include "server/routines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace karvo;
using ::testing::IsEmpty;

namespace {

// Demo lot 1002 (company 1) has weighings; 1005 is closed.
constexpr double kLotePesado = 1002;
constexpr double kLoteEncerrado = 1005;

// Tests here may leave the language on Spanish or English: TearDown sets it back.
class PrintTexts : public test::TextsTest {
protected:
    void TearDown() override
    {
        // Done here and not at the end of the tests, because a failed ASSERT leaves a test early
        // and the dispatcher outlives it.
        ui::LanguageDispatcher::instance().setActiveLanguage(1);
        test::TextsTest::TearDown();
    }

    QTemporaryDir dir;
};

// Prints the same lot once per language and looks for words in the text read back from the PDFs.
// Each language's own words must be there and, outside Portuguese, the Portuguese ones must be
// gone.
TEST_P(PrintTexts, ReportAndLabelsArePrintedInTheSessionsLanguage)
{
    struct Case {
        int language;
        QStringList report; // title, header, column and table titles, totals, chart
        QStringList label;
    };
    // The Portuguese case must stay first: the list of words that may not be left over is taken
    // from it.
    const Case cases[] = {
        {1,
         {QStringLiteral("Romaneio de Abate"), QStringLiteral("Cabeças recebidas:"),
          QStringLiteral("Mortos em viagem:"), QStringLiteral("Tipificação"), QStringLiteral("Meia A"),
          QStringLiteral("Por classe de peso"), QStringLiteral("Por gênero"), QStringLiteral("Média por meia carcaça:"),
          QStringLiteral("Cabeças por classe de peso"), QStringLiteral("Lote em aberto")},
         {QStringLiteral("Carcaça:"), QStringLiteral("Peso:"), QStringLiteral("Endereço:")}},
        {2,
         {QStringLiteral("Romaneo de Faena"), QStringLiteral("Cabezas recibidas:"),
          QStringLiteral("Muertos en el viaje:"), QStringLiteral("Tipificación"), QStringLiteral("Media A"),
          QStringLiteral("Por clase de peso"), QStringLiteral("Por categoría"),
          QStringLiteral("Promedio por media canal:"), QStringLiteral("Cabezas por clase de peso"),
          QStringLiteral("Lote abierto")},
         {QStringLiteral("Canal:"), QStringLiteral("Peso:"), QStringLiteral("Ubicación:")}},
        {3,
         {QStringLiteral("Slaughter Report"), QStringLiteral("Head received:"), QStringLiteral("Dead in transit:"),
          QStringLiteral("Grading"), QStringLiteral("Half A"), QStringLiteral("By weight class"),
          QStringLiteral("By category"), QStringLiteral("Average per half carcass:"),
          QStringLiteral("Head per weight class"), QStringLiteral("Lot open")},
         {QStringLiteral("Carcass:"), QStringLiteral("Weight:"), QStringLiteral("Address:")}},
    };
    const QStringList portugues = cases[0].report + cases[0].label;
    for (const Case& c : cases) {
        // Switched before the report is made and loaded, so no text of it can come from the
        // language before.
        ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        const QString relatorio = dir.filePath(QStringLiteral("romaneio_%1.pdf").arg(c.language));
        ui::TF_RomaneioAbate rel(db());
        // Loading comes first: both the PDF and the labels below are made from the figures it
        // reads.
        rel.carregar(kLotePesado);
        rel.SalvaPdf(relatorio);
        const QString etiquetas = dir.filePath(QStringLiteral("etiquetas_%1.pdf").arg(c.language));
        const ui::ResultadoEtiquetas r
            = ui::salvaEtiquetasPdf(etiquetas, rules::etiquetasDoLote(rel.figuras()), QSizeF(100, 60));
        // With no label printed the word checks below would fail one by one without saying why.
        ASSERT_GT(r.impressas, 0);
        // The layout's blanks are not the report's: words are compared with single blanks.
        const QString textoRelatorio = test::pdfText(relatorio).simplified();
        const QString textoEtiquetas = test::pdfText(etiquetas).simplified();
        for (const QString& e : c.report)
            EXPECT_TRUE(textoRelatorio.contains(e)) << c.language << ": " << e.toStdString();
        for (const QString& e : c.label)
            EXPECT_TRUE(textoEtiquetas.contains(e)) << c.language << ": " << e.toStdString();
        // Looking for leftover Portuguese makes no sense in the Portuguese output itself.
        if (c.language == 1)
            continue;
        for (const QString& pt : portugues) {
            // The lists are compared by whole entries. "Peso:" is also a Spanish label and is
            // skipped under 2, but it is looked for under 3, where the label must read "Weight:".
            // "Lote em aberto" is in neither of the other lists, so it must be missing from both.
            if (c.report.contains(pt) || c.label.contains(pt))
                continue; // the same word in this language
            EXPECT_FALSE(textoRelatorio.contains(pt) || textoEtiquetas.contains(pt))
                << c.language << " still prints " << pt.toStdString();
        }
    }
}

TEST_P(PrintTexts, LabelSettingDialogSpeaksTheLanguage)
{
    // "OK" is the same word in the three languages.
    const QStringList faults = test::languageFaults(
        [&](const test::Look& look) {
            // The setting opens as a modal dialog, so the call is passed on for lookAtModal to
            // run.
            lookAtModal(look, QStringLiteral("etiquetas"),
                        [&] { ui::configuraEtiquetasEstacao(nullptr, db(), 1, QStringLiteral("BALANCA01")); });
        },
        {QStringLiteral("OK")});
    EXPECT_THAT(faults, IsEmpty());
}

// The text of an operation's refusal, as the operator is shown it.
QString recusa(const std::function<void()>& operacao)
{
    // Only the module's own Error counts as a refusal; another exception goes through and fails
    // the test.
    try {
        operacao();
    } catch (const Error& e) {
        return e.message();
    }
    // An operation that went through gives an empty text, which no case expects, so a missing
    // refusal fails the comparison.
    return QString();
}

TEST_P(PrintTexts, RefusalsOfRulesAndServerSpeakTheLanguage)
{
    struct Case {
        const char* name;
        QString portugues;
        std::function<QString()> texto;
    };
    // Each `texto` provokes its refusal anew, so the text is made under the language of the
    // moment. All of them must be refused without changing the data, as each runs three times on
    // one database. The last case hands over SQLite's wording for a locked database, and on both
    // engines it must come back as the busy message.
    const Case cases[] = {
        {"closed lot on the server", QStringLiteral("Lote de abate 1005 já está encerrado"),
         [&] { return recusa([&] { server::encerrarPesagem(db(), kLoteEncerrado, 1); }); }},
        {"closed lot in a weighing",
         QStringLiteral("Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\r"
                        "Para alterá-lo, clique no botão \"Liberar\"."),
         [&] {
             // The transaction lives inside the refused operation, so the exception destroys it
             // before the next language starts another one.
             return recusa([&] {
                 Transaction tx(db());
                 rules::travarLoteAberto(db(), kLoteEncerrado);
             });
         }},
        {"lot of another day", QStringLiteral("Lote não encontrado"),
         [&] { return recusa([&] { rules::RomaneioAbate::localizarLote(db(), 1, QDate(2001, 1, 1), kLotePesado); }); }},
        {"scale without reading", QStringLiteral("Sem leitura da balança: nada foi gravado."),
         [] { return rules::avaliarCaptura(std::nullopt, true).mensagem; }},
        {"label printer missing", QStringLiteral("Impressora de etiquetas não informada para esta estação"),
         [] {
             // ZPL output with an empty printer name is the combination that validar() has to
             // refuse.
             return recusa([] { rules::ParametroEtiqueta{rules::SaidaEtiqueta::Zpl, QString(), {100, 60}}.validar(); });
         }},
        {"label on another page",
         QStringLiteral("A página da impressora não é a da etiqueta: a etiqueta tem 100 × 60 mm, a página 210 × 297 "
                        "mm. Nenhuma etiqueta foi impressa: escolha uma impressora e uma página do tamanho da "
                        "etiqueta."),
         [] { return recusa([] { rules::ParametroEtiqueta{}.verificarPagina(QSizeF(210, 297)); }); }},
        {"engine busy",
         QStringLiteral("O banco de dados está ocupado com a gravação de outra estação ou programa. Aguarde alguns "
                        "instantes e tente de novo."),
         [&] { return server::mensagemErro(db(), QStringLiteral("database is locked")); }},
    };
    for (const Case& c : cases) {
        // Filled in language order, so language n is at index n - 1.
        QStringList textos;
        for (int language : {1, 2, 3}) {
            ui::LanguageDispatcher::instance().setActiveLanguage(language);
            textos << c.texto();
        }
        EXPECT_EQ(textos[0], c.portugues) << c.name;
        // These are list positions, not language numbers: 1 is Spanish and 2 is English, hence the
        // i + 1 in the failure text.
        for (int i : {1, 2}) {
            EXPECT_FALSE(textos[i].isEmpty()) << c.name;
            EXPECT_NE(textos[i], c.portugues) << c.name << " under " << i + 1;
        }
        // Two translations alike would mean that one language shows the other's text.
        EXPECT_NE(textos[1], textos[2]) << c.name;
    }
    // The closed lot's line breaks survive the translation.
    ui::LanguageDispatcher::instance().setActiveLanguage(3);
    // Relies on the closed lot's weighing case being second in the list. Its Portuguese text has
    // two carriage returns, after "Atenção!" and after "alterado.", and the English one must keep
    // both.
    EXPECT_EQ(cases[1].texto().count(QChar(u'\r')), 2);
}

TEST_P(PrintTexts, AnIncompleteDatabaseIsReportedInTheLanguage)
{
    // The companies' schema gone: the database is refused, naming it, in the session's language.
    QTemporaryDir copia;
    server::ConnectionSpec spec = tdb().spec();
    // The two engines are damaged differently: PostgreSQL loses the schema in the test's own
    // database, which is thrown away afterwards, while SQLite gets a damaged copy of its folder.
    if (isPg()) {
        tdb().exec(QStringLiteral("DROP SCHEMA KARVO_VEN CASCADE"));
    } else {
        // The other database files are copied unchanged, so that only one schema is at fault and
        // the message must name that one. The folder of the fixture, on which its connection is
        // open, is left alone.
        const QDir instalado(spec.sqliteFolder);
        for (const QString& f : instalado.entryList({QStringLiteral("*.db")}, QDir::Files))
            if (f != QLatin1String("karvo_ven.db"))
                ASSERT_TRUE(QFile::copy(instalado.filePath(f), QDir(copia.path()).filePath(f)));
        // SQLite opens a file of zero bytes as a valid database without tables, so the refusal has
        // to come from the missing tables and not from a missing file.
        QFile vazio(QDir(copia.path()).filePath(QStringLiteral("karvo_ven.db"))); // there, but emptied
        ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
        vazio.close();
        spec.sqliteFolder = copia.path();
    }
    // This list and the two below are in language order. A message is checked in three pieces: how
    // it begins, the schema it names and what is wrong with that schema.
    const QString inicio[]
        = {QStringLiteral("O banco de dados está incompleto: "), QStringLiteral("La base de datos está incompleta: "),
           QStringLiteral("The database is incomplete: ")};
    const QString esquema[] = {QStringLiteral("esquema KARVO_VEN"), QStringLiteral("esquema KARVO_VEN"),
                               QStringLiteral("schema KARVO_VEN")};
    const QString falta[]
        = {QStringLiteral("não tem as tabelas do sistema"), QStringLiteral("no tiene las tablas del sistema"),
           QStringLiteral("lacks the system tables")};
    for (int language : {1, 2, 3}) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        const QString texto = recusa([&] {
            if (isPg()) {
                // Opens the database of the fixture again, which now lacks the schema; openAnother
                // notes the name for closing only after a successful open.
                tdb().openAnother(QStringLiteral("incompleto"));
            } else {
                server::openConnection(spec, QStringLiteral("incompleto"));
                // Reached only if the damaged database is accepted. It then frees the connection
                // name for the next language, and the empty text from recusa fails the checks.
                server::closeConnection(QStringLiteral("incompleto"));
            }
        });
        const int i = language - 1;
        // The pieces are looked for separately, which leaves open what stands between them.
        EXPECT_TRUE(texto.startsWith(inicio[i])) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(esquema[i])) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(falta[i])) << qPrintable(texto);
    }
}

KARVO_INSTANTIATE_ENGINES(PrintTexts);

} // namespace
