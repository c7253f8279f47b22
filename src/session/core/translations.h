#pragma once
// The module's translations: Portuguese is written in the code; Spanish and English come from the
// compiled translation files (karvo_es.qm, karvo_en.qm) in the "translations" folder beside the
// binary that holds the module's code (the plug-in, or a command-line program); an installed
// program finds them beside the installed plug-in.

#include <QString>

namespace karvo::session {

// Where the compiled translations are looked for.
QString translationsFolder();
// Points the module at another folder (tests, installations that keep them apart).
void setTranslationsFolder(const QString& folder);

// Makes language 2 (Spanish) or 3 (English) the application's texts; 1 and any other value leave
// the Portuguese of the code. A missing or unreadable file also leaves Portuguese, silently: the
// operator is never stopped for a translation. Returns whether a translation is now installed.
bool installTranslations(int language);

} // namespace karvo::session
