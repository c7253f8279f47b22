/*
 * Finds, reads and writes the INI file with the connection settings, all under the group
 * "conexao". Reader and writer must use the same key names, since a key that is not found reads as
 * empty text.
 */
#include "session/core/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace karvo::session {

QString installationFilePath()
{
    const QString env = qEnvironmentVariable("KARVO_INSTALACAO");
    // A variable that is set but empty counts as not set.
    if (!env.isEmpty())
        return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("karvo/instalacao.ini"));
}

Installation readInstallation()
{
    Installation i;
    const QString path = installationFilePath();
    if (!QFileInfo::exists(path))
        return i;
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("conexao"));
    i.servidor = s.value(QStringLiteral("servidor")).toString();
    i.usuario = s.value(QStringLiteral("usuario")).toString();
    i.senha = s.value(QStringLiteral("senha")).toString();
    i.senhaPapel = s.value(QStringLiteral("senha_papel")).toString();
    i.empresaPadrao = s.value(QStringLiteral("empresa_padrao")).toString();
    s.endGroup();
    // Says only that the file exists; its values may still be empty.
    i.found = true;
    return i;
}

void writeInstallation(const Installation& inst, const QString& path)
{
    // readInstallation takes no path, so a file written elsewhere is read back only if
    // KARVO_INSTALACAO names it.
    const QString p = path.isEmpty() ? installationFilePath() : path;
    QDir().mkpath(QFileInfo(p).absolutePath());
    {
        // The block ends the QSettings object before the permissions are set, so it writes nothing
        // to the file afterwards.
        QSettings s(p, QSettings::IniFormat);
        s.beginGroup(QStringLiteral("conexao"));
        s.setValue(QStringLiteral("servidor"), inst.servidor);
        s.setValue(QStringLiteral("usuario"), inst.usuario);
        s.setValue(QStringLiteral("senha"), inst.senha);
        s.setValue(QStringLiteral("senha_papel"), inst.senhaPapel);
        s.setValue(QStringLiteral("empresa_padrao"), inst.empresaPadrao);
        s.endGroup();
        s.sync();
    }
    // The file holds passwords: readable by its owner only.
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace karvo::session
