#include "framework/language.h"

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
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged(language);
}

QString LanguageDispatcher::pick(const QString& pt, const QString& es, const QString& en) const
{
    switch (m_language) {
    case 2:
        return es;
    case 3:
        return en;
    default:
        return pt;
    }
}

} // namespace karvo::ui
