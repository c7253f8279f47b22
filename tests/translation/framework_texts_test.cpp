// The shared windows (filter, lookups) and the message boxes in Spanish and English, and the
// language switch when a translation file is missing.

#include "texts_fixture.h"

#include "framework/language.h"
#include "framework/messages.h"
#include "session/core/translations.h"

#include <QTemporaryDir>
#include <QToolButton>

using namespace karvo;
using ::testing::IsEmpty;

namespace {

class SharedWindowTexts : public test::TextsTest {};

TEST_P(SharedWindowTexts, FilterAndLotLookupSpeakTheLanguage)
{
    // The filter's field chooser lists the list's field names: names, not words.
    QStringList campos;
    // `campos` is still empty when this call is made and fills while the callback runs, so the
    // names count only as long as languageFaults takes the list by reference. Further runs append
    // the same names again, which does no harm.
    const QStringList faults = test::languageFaults(
        [&](const test::Look& look) {
            TF_CarcacaPesagem& s = showScreen();
            for (const Field& f : s.MainTable->fields())
                campos << f.name;
            {
                // With one criterion row, so that its choices are read too.
                test::ModalWatcher w([&](QWidget* filtro) {
                    // Without the button no row is added and the window is read as it stands.
                    if (auto* inserir = filtro->findChild<QToolButton*>(QStringLiteral("nbInsert")))
                        inserir->click();
                    // Lets the new row's widgets be created and laid out before they are read.
                    QApplication::processEvents();
                    look(QStringLiteral("filtro"), filtro);
                    filtro->close();
                });
                // The watcher must exist before this call opens the filter, and its callback must
                // close the window, or the modal call would not return.
                s.B_FiltroClick();
            }
            lookAtModal(look, QStringLiteral("lotes"), [&] { s.SpeedButton1Click(); });
            screen.reset();
        },
        campos);
    EXPECT_THAT(faults, IsEmpty());
}

// The ampersand marks the shortcut letter and is part of the expected caption. Spanish and English
// share "&No", so only the other two texts tell those languages apart.
TEST_P(SharedWindowTexts, MessageCaptionsAndButtons)
{
    struct Case {
        int language;
        QString confirmation, yes, no;
    } cases[] = {{1, QStringLiteral("Confirmação"), QStringLiteral("&Sim"), QStringLiteral("&Não")},
                 {2, QStringLiteral("Confirmación"), QStringLiteral("&Sí"), QStringLiteral("&No")},
                 {3, QStringLiteral("Confirmation"), QStringLiteral("&Yes"), QStringLiteral("&No")}};
    for (const Case& c : cases) {
        ui::LanguageDispatcher::instance().setActiveLanguage(c.language);
        EXPECT_EQ(ui::kindCaption(ui::MessageKind::Confirmation), c.confirmation) << c.language;
        EXPECT_EQ(ui::buttonCaption(ui::Answer::Yes), c.yes) << c.language;
        EXPECT_EQ(ui::buttonCaption(ui::Answer::No), c.no) << c.language;
    }
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
}

TEST_P(SharedWindowTexts, AMissingTranslationFileLeavesPortugueseWithoutAWord)
{
    // The folder is a process-wide setting, kept here so that later tests find the translations
    // again.
    const QString folder = session::translationsFolder();
    QTemporaryDir empty;
    session::setTranslationsFolder(empty.path());
    ui::LanguageDispatcher::instance().setActiveLanguage(2);
    // The chosen language stays active although its file is missing; only the texts fall back to
    // Portuguese, and no message box tells the operator.
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 2);
    EXPECT_EQ(ui::kindCaption(ui::MessageKind::Confirmation), QStringLiteral("Confirmação"));
    TF_CarcacaPesagem& s = showScreen();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Carcaça Pesagem"));
    EXPECT_THAT(messages, IsEmpty());
    screen.reset();
    // Going back to 1 before the folder is restored makes the next switch a real change of
    // language, which has to look for its file again.
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
    session::setTranslationsFolder(folder);
    // With the files back, the same switch translates.
    ui::LanguageDispatcher::instance().setActiveLanguage(3);
    EXPECT_EQ(ui::kindCaption(ui::MessageKind::Confirmation), QStringLiteral("Confirmation"));
    // This also leaves the shared dispatcher on Portuguese for the next test.
    ui::LanguageDispatcher::instance().setActiveLanguage(7); // outside 1..3: Portuguese
    EXPECT_EQ(ui::LanguageDispatcher::instance().activeLanguage(), 1);
    EXPECT_EQ(ui::kindCaption(ui::MessageKind::Confirmation), QStringLiteral("Confirmação"));
}

KARVO_INSTANTIATE_ENGINES(SharedWindowTexts);

} // namespace
