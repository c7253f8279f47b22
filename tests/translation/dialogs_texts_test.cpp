// The weighing screen's dialogs (a weighing's details, the lot's dead animals, generating
// weighings), the error dialog and the accounting inconsistencies, and the messages they and the
// plug-in give, in Spanish and English.

#include "texts_fixture.h"

#include "db/errors.h"
#include "framework/language.h"
#include "generation/carcaca_pesagem_gerar.h"
#include "plugin/library.h"
#include "session/erro.h"
#include "session/inconsistencia.h"
#include "weighing/carcaca_pesagem_detalhe.h"
#include "weighing/lote_abate_mortos.h"

#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace karvo;
using ::testing::IsEmpty;

namespace {

// Opens the dialogs on the demo data of a fresh database. Dialogs built on the screen live in
// inner blocks, so that they are destroyed before `screen` is reset.
class DialogTexts : public test::TextsTest {
protected:
    // The generation dialog over lot 1002, laid out for the company's half-carcass setting.
    void lookAtGeneration(const test::Look& look, bool bandaB)
    {
        // The setting is stored before the screen and the dialog are made, so neither can be laid
        // out from the earlier value.
        tdb().exec(QStringLiteral("UPDATE KARVO_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = %1")
                       .arg(bandaB ? 1 : 0));
        TF_CarcacaPesagem& s = showScreen();
        pickLot(1002);
        {
            TF_CarcacaPesagemGerar g(s);
            g.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
            g.AtualizaCampos();
            // A child of a hidden window reports itself invisible, so this check only means
            // something once the dialog is shown. The field for the second half must appear
            // exactly when the setting is 1.
            EXPECT_EQ(g.edtEnderecoB->isVisible(), bandaB);
            look(bandaB ? QStringLiteral("gerar-banda-b") : QStringLiteral("gerar"), &g);
            g.close();
        }
        screen.reset();
    }
};

TEST_P(DialogTexts, WeighingDialogsSpeakTheLanguage)
{
    // The callback makes its windows itself and drops the screen at the end, so nothing is carried
    // over from one run of it to the next.
    const QStringList faults = test::languageFaults([&](const test::Look& look) {
        TF_CarcacaPesagem& s = showScreen();
        pickLot(1002);
        // The details dialog needs a current weighing. A failed ASSERT here leaves only the
        // lambda; the test itself goes on to the check of the faults.
        ASSERT_FALSE(s.MainTable->isEmpty());
        {
            TF_CarcacaPesagemDetalhe detalhe(db(), s.MainTable, s.empresaSelecionada(), &s);
            // The call that opens the dialog is handed over as a callback, so that lookAtModal is
            // already at work when the dialog appears.
            lookAtModal(look, QStringLiteral("detalhe"), [&] { detalhe.ConsultaRegistro(s.MainTable); });
        }
        {
            TF_LoteAbateQuantidadeMortos mortos(db(), &s);
            mortos.abrirLote(1002);
            lookAtModal(look, QStringLiteral("mortos"), [&] { mortos.AlteraRegistro(mortos.MainTable); });
        }
        screen.reset();
        // Both layouts are read, as the texts beside edtEnderecoB are on show only in the second.
        lookAtGeneration(look, false);
        lookAtGeneration(look, true);
    });
    EXPECT_THAT(faults, IsEmpty());
}

TEST_P(DialogTexts, ErrorDialogFollowsALanguageChosenAfterItWasMade)
{
    // As in the module: the dialog is made when the module loads, under Portuguese, and the
    // session's language comes later.
    TF_Erro erro;
    erro.Memo1->setPlainText(QStringLiteral("Já existe um registro com a mesma chave em QUALIDADE_CARCACA."));
    erro.MemoDetalhes->setPlainText(QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA)"));
    erro.bDetalhes->show();
    erro.bDetalhes->setChecked(true);
    // setChecked() does not emit clicked(), so the click handler is called by hand to act on the
    // checked button.
    erro.bDetalhesClick();
    const QStringList faults = test::languageFaults([&](const test::Look& look) {
        // The same dialog object is shown again on each run and only hidden afterwards: a dialog
        // rebuilt here would pick up the language on creation and prove nothing about a later
        // switch. The inconsistencies window, in contrast, is made anew.
        erro.show();
        look(QStringLiteral("erro"), &erro);
        erro.hide();
        TF_ProcessarContabilizacaoInconsistencia inconsistencias(db());
        inconsistencias.show();
        look(QStringLiteral("inconsistencias"), &inconsistencias);
        inconsistencias.close();
    });
    EXPECT_THAT(faults, IsEmpty());

    // The right-click menu is not on show while the walk reads the dialog.
    const QString portugues[] = {QStringLiteral("Copiar informações técnicas"), QStringLiteral("Fechar")};
    // One comparison serves all three languages: the text must equal the Portuguese one under 1
    // and must differ from it under 2 and 3. "Fechar" still standing under 2 gives true against
    // false and fails.
    for (int language : {1, 2, 3}) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        const QList<QAction*> acoes = erro.PopupMenu1->actions();
        // Guards the indexing below, and also catches an action added to the menu without a text
        // in this test.
        ASSERT_EQ(acoes.size(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(acoes[i]->text() == portugues[i], language == 1) << language << ": " << qPrintable(acoes[i]->text());
    }
    // The dispatcher is shared by the whole process, so the language set here would carry over
    // into the next test.
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
}

TEST_P(DialogTexts, MessagesSpeakTheLanguage)
{
    TF_CarcacaPesagem& s = showScreen();
    pickLot(1002);
    ASSERT_FALSE(s.MainTable->isEmpty());
    // Each case makes its message and returns the text the operator got.
    const auto ultima = [this] { return messages.isEmpty() ? QString() : messages.constLast(); };
    // The lambdas hold references to `s` and `ultima`, so they must all run before the screen is
    // reset at the end. Each one runs once per language and has to leave the weighing as it found
    // it.
    const struct {
        const char* name;
        QString portugues;
        std::function<QString()> run;
    } cases[] = {
        {"species unknown in the details",
         QStringLiteral("Atenção! Esta espécie  está inativado no sistema!"),
         [&] {
             TF_CarcacaPesagemDetalhe detalhe(db(), s.MainTable, s.empresaSelecionada(), &s);
             // The unknown species is set only in the edit buffer; cancel() drops it, so the next
             // language starts from the same record.
             s.MainTable->edit();
             s.MainTable->setValue(QStringLiteral("ID_ESPECIE_GADO"), Value(999.0));
             EXPECT_THROW(detalhe.ed_EspecieExit(), Abort);
             s.MainTable->cancel();
             return ultima();
         }},
        {"dead animals without the destination parameter",
         QStringLiteral("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de "
                        "Compra Gado! Verifique!"),
         [&] {
             TF_LoteAbateQuantidadeMortos mortos(db(), &s);
             mortos.abrirLote(1002); // no company given: no parameter row
             EXPECT_THROW(mortos.MainTableBeforePost(*mortos.MainTable), Abort);
             return ultima();
         }},
        {"generation with an unknown grading",
         QStringLiteral("Tipificação Inválida!"),
         [&] {
             // Messages given while the dialog is made or its value is set are cleared, so the
             // first one left comes from the exit handler. Abort is accepted but not required: the
             // text decides.
             TF_CarcacaPesagemGerar g(s);
             g.NumEdit6->setValue(999);
             messages.clear();
             try {
                 g.NumEdit6Exit();
             } catch (const Abort&) {
             }
             return messages.value(0);
         }},
        {"error text copied for support",
         QStringLiteral("****** Mensagem Exibida ******"),
         [&] {
             TF_Erro erro;
             erro.Copiarinformaestcnicas1Click();
             // The copied text has CRLF line ends; only its first line, the heading, is compared.
             return QApplication::clipboard()->text().section(QStringLiteral("\r\n"), 0, 0);
         }},
        {"server clock far from the workstation's",
         QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
         [] { return library::clockWarning(); }},
    };
    for (int language : {1, 2, 3}) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        for (const auto& c : cases) {
            // Without this, a case that gives no message could return the text of the case before
            // it.
            messages.clear();
            const QString shown = c.run();
            // Portuguese is compared word for word. For the other languages it is enough that a
            // text came and that it is not the Portuguese one, so their wording may change without
            // touching this test.
            if (language == 1)
                EXPECT_EQ(shown, c.portugues) << c.name;
            else
                EXPECT_TRUE(!shown.isEmpty() && shown != c.portugues) << c.name << " (" << language << "): " << qPrintable(shown);
        }
    }
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
    screen.reset();
}

KARVO_INSTANTIATE_ENGINES(DialogTexts);

} // namespace
