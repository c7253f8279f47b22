#pragma once
// The language dispatcher: the module's active language (1 Portuguese, 2 Spanish, 3 English),
// followed by every screen's texts and by the message service.

#include <QObject>

namespace karvo::ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    static LanguageDispatcher& instance();
    int activeLanguage() const { return m_language; }
    // Values outside 1..3 fall back to 1. Installs the language's translation before telling
    // the screens, so that their tr() texts already answer in it.
    void setActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int m_language = 1;
};

} // namespace karvo::ui
