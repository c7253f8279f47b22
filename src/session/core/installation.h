#pragma once
// Installation settings used when the module connects by itself (no host connection was handed
// over): server, user, password, role password and default company. They live in a settings file
// outside the program (KARVO_INSTALACAO names it; by default karvo/instalacao.ini in the user's
// configuration folder); nothing is built in, and the passwords are never logged or shown.

#include <QString>

namespace karvo::session {

struct Installation {
    QString servidor; // database folder or PostgreSQL connection string / service
    QString usuario;
    QString senha;
    QString senhaPapel; // password of the KARVO_USER role
    QString empresaPadrao; // default company
    bool found = false; // the settings file exists
};

QString installationFilePath();
Installation readInstallation();
void writeInstallation(const Installation& inst, const QString& path = {});

} // namespace karvo::session
