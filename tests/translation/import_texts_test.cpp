// The import's windows in Spanish and English (the layout settings on each tab, for a delimited
// and a fixed-width layout; the import dialog with a file previewed, and with one it refuses), and
// the messages of the file reading, the run and the dialog in the three languages.

#include "texts_fixture.h"

#include "framework/language.h"
#include "import/carcaca_pesagem_configurar.h"
#include "import/carcaca_pesagem_importar.h"
#include "rules/importacao.h"
#include "server/demo.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace karvo;
using ::testing::IsEmpty;

namespace {

constexpr double kLoteCsv = 1001; // company 1, the demo's delimited file

// Writes the demo's sample files into a temporary folder and keeps the first delimited line, split
// into fields, as a good line. The tests spoil one field of it at a time, so that a refusal can be
// traced to that field.
class ImportTexts : public test::TextsTest {
protected:
    void SetUp() override
    {
        TextsTest::SetUp();
        // A fatal failure in the base SetUp returns only from there, so it has to be checked
        // before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        files = server::writeSampleFiles(db(), dir.path(), QDate::currentDate());
        ASSERT_EQ(files.size(), 2);
        QFile f(files.constFirst());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        campos = QString::fromUtf8(f.readLine()).trimmed().split(QChar(u';'));
        // The tests replace fields up to index 5, so a shorter line would be indexed past its end.
        ASSERT_GE(campos.size(), 6);
    }

    void pickCompany(double empresa)
    {
        // Finds the company by the start of its item text, padded to two digits: company 1 is
        // looked for as "01 - ". Setting the index from code does not stand for the operator
        // closing the list, so that handler is called by hand. If no item matches, the final
        // ASSERT reports it, but it ends only this helper.
        QComboBox* c = screen->DBLookupComboBox1;
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(QStringLiteral("%1 - ").arg(int(empresa), 2, 10, QChar(u'0'))))
                c->setCurrentIndex(i);
        screen->DBLookupComboBox1CloseUp();
        ASSERT_EQ(screen->empresaSelecionada(), empresa);
    }

    QString fileOf(const QString& linha)
    {
        // The same path is written anew on each call, so a returned path holds the line of the
        // latest call only. The file is closed when `f` goes out of scope, which puts the line on
        // disk before a caller reads it.
        const QString path = dir.filePath(QStringLiteral("linha.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linha.toUtf8() + "\r\n");
        return path;
    }
    // The first line of the delimited sample with field `campo` (from 0) changed.
    QString fileWith(int campo, const QString& valor)
    {
        // Works on a copy, so the good line stays intact for the next case: fileWith(2, "7")
        // changes only the third field.
        QStringList linha = campos;
        linha[campo] = valor;
        return fileOf(linha.join(QChar(u';')));
    }

    // What the preview of lot 1001 says about a file.
    QString previewMessage(const QString& path)
    {
        const auto lote = rules::LerLoteImportacao(db(), kLoteCsv, 1);
        EXPECT_TRUE(lote.has_value());
        // The message is made under the language active at this moment, so callers must switch the
        // language before calling.
        return rules::previaArquivo(db(), rules::LerLayoutImportacao(db(), 1), *lote, path).mensagem;
    }

    QTemporaryDir dir;
    QStringList files; // delimited file of lot 1001, fixed-width file of lot 1006
    QStringList campos; // the fields of the delimited file's first line
};

TEST_P(ImportTexts, LayoutSettingsSpeakTheLanguageOnEveryTab)
{
    const QStringList faults = test::languageFaults([&](const test::Look& look) {
        showScreen();
        for (double empresa : {1.0, 2.0}) { // delimited positions, then the fixed-width band
            pickCompany(empresa);
            // The watcher is in place before the button is clicked, since the settings window is
            // modal and is read and closed from within this callback.
            test::ModalWatcher w([&](QWidget* modal) {
                auto* c = qobject_cast<TF_CarcacaPesagemConfigurar*>(modal);
                if (!c)
                    return;
                for (int i = 0; i < c->PageControl1->count(); ++i) {
                    // Only the current page of a tab widget is visible, so each page is brought to
                    // the front before the window is read.
                    c->PageControl1->setCurrentIndex(i);
                    look(QStringLiteral("empresa %1 %2").arg(empresa).arg(c->PageControl1->widget(i)->objectName()), c);
                }
                // Leaves any pending edit first, so that closing does not meet an unsaved record.
                c->MainTable->cancel();
                c->B_Sair->click();
            });
            screen->bConfigurarImportacao->click();
            // Without this count a window that never opened would yield no faults and the test
            // would pass.
            EXPECT_EQ(w.seen(), 1);
        }
        screen.reset();
    });
    EXPECT_THAT(faults, IsEmpty());
}

TEST_P(ImportTexts, ImportDialogSpeaksTheLanguageWithAFilePreviewed)
{
    // Field 2 holds the lot number. The file now says 7 while the picked lot has number 1, so the
    // preview refuses it and the refusal text can be read as well.
    const QString outroLote = fileWith(2, QStringLiteral("7"));
    const QStringList faults = test::languageFaults([&](const test::Look& look) {
        showScreen();
        pickLot(kLoteCsv);
        {
            TF_CarcacaPesagemImportarArquivo d(*screen); // a child of the screen: goes first
            d.show();
            QApplication::processEvents();
            d.ed_Arquivo->setText(files.constFirst());
            // Called directly, so that the preview belongs to the file just set before the window
            // is read.
            d.atualizarPrevia();
            look(QStringLiteral("previa"), &d);
            d.ed_Arquivo->setText(outroLote);
            d.atualizarPrevia();
            look(QStringLiteral("recusa"), &d);
            d.close();
        }
        screen.reset();
    });
    EXPECT_THAT(faults, IsEmpty());
}

// Portuguese exactly as ever under 1; under 2 and 3 another text each, still carrying the values.
TEST_P(ImportTexts, MessagesOfTheImportFollowTheLanguage)
{
    // Each `mensagem` is run once per language and makes its text afresh, since a text kept from
    // an earlier run would hide a missing translation. In the first case the line "1;x" has 2
    // fields where the layout expects 11, and both numbers appear in the message.
    const struct {
        const char* nome;
        std::function<QString()> mensagem;
        QString portugues;
        QString valor; // a value of the case every language shows
    } casos[] = {
        {"a line with too few fields", [&] { return previewMessage(fileOf(QStringLiteral("1;x"))); },
         QStringLiteral("Atenção! Arquivo CSV inválido! Esperado 11, localizado 2 campos."), QStringLiteral("11")},
        {"a gender without its de para", [&] { return previewMessage(fileWith(3, QStringLiteral("77"))); },
         QStringLiteral("Atenção! Campo Gênero inválido\rAtenção! É necessário Configurar o \"de para\" para o "
                        "Gênero/Espécie 77 em Fornecedor Integração "),
         QStringLiteral("77")},
        {"a grading that is no number", [&] { return previewMessage(fileWith(5, QStringLiteral("abc"))); },
         QStringLiteral("Atenção! Campo Tipificação inválido\r'abc' não é um valor numérico válido"),
         QStringLiteral("abc")},
        {"another lot's file", [&] { return previewMessage(fileWith(2, QStringLiteral("7"))); },
         QStringLiteral("Atenção! Campo Lote Abate inválido\rAtenção! O número do lote importado 7 é diferente do "
                        "Lote selecioando 1"),
         QStringLiteral("7")},
        {"a file that is not there", [&] { return previewMessage(dir.filePath(QStringLiteral("nada.csv"))); },
         QStringLiteral("Arquivo não encontrado!"), QString()},
        {"the dialog's question",
         [&] {
             showScreen();
             pickLot(kLoteCsv);
             // Drops what opening the screen and picking the lot may have said, so the first
             // message left is the dialog's question.
             messages.clear();
             {
                 TF_CarcacaPesagemImportarArquivo d(*screen);
                 d.ed_Arquivo->setText(files.constFirst());
                 d.bImportarClick(); // answered No
             }
             screen.reset();
             return messages.value(0);
         },
         QStringLiteral("Confirma a importação do arquivo selecionado?"), QString()},
    };
    auto& idioma = ui::LanguageDispatcher::instance();
    for (const auto& c : casos) {
        // Indexed by the language number itself, 1 to 3, so slot 0 stays empty.
        QString visto[4];
        for (int language : {1, 2, 3}) {
            idioma.setActiveLanguage(language);
            visto[language] = c.mensagem();
        }
        // Set back before the checks, so that the shared dispatcher is on Portuguese whatever they
        // find.
        idioma.setActiveLanguage(1);
        EXPECT_EQ(visto[1], c.portugues) << c.nome;
        EXPECT_NE(visto[2], visto[1]) << c.nome;
        EXPECT_NE(visto[3], visto[1]) << c.nome;
        // Catches a Spanish text left in the English translation, which the two comparisons with
        // Portuguese would let through.
        EXPECT_NE(visto[2], visto[3]) << c.nome;
        // A translation that lost its placeholder would differ from the Portuguese and still be
        // wrong, so the value, such as 77, must be found in it.
        for (int language : {2, 3})
            EXPECT_TRUE(visto[language].contains(c.valor)) << c.nome << ": " << qPrintable(visto[language]);
    }
}

KARVO_INSTANTIATE_ENGINES(ImportTexts);

} // namespace
