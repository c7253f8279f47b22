/*
 * Keeps the process-wide language number and switches the translations when it changes.
 */
#include "framework/language.h"

#include "session/core/translations.h"

namespace karvo::ui {

LanguageDispatcher& LanguageDispatcher::instance()
{
    static LanguageDispatcher d;
    return d;
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < 1 || language > 3)
        language = 1;
    // m_language starts at 1, so a first request for 1, or for 7, installs nothing and emits
    // nothing.
    if (language == m_language)
        return;
    m_language = language;
    session::installTranslations(language);
    emit languageChanged(language);
}

} // namespace karvo::ui
