/*
 * Owns the module's Database1 and decides how it is opened and prepared. The constructor turns the
 * installation settings into connection parameters and installs two callbacks: the connector opens
 * the server connection from those parameters, and the after-connect step enables the role, sets
 * the NLS parameters and selects the company. Other code reaches the connection through
 * dataBase(), which depends on the global pointer being set. Construction also loads an optional
 * translation file lying beside the program.
 */
#include "session/datamodule.h"

#include "db/errors.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "server/connection.h"
#include "server/routines.h"
#include "session/core/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace karvo {

TDataModule_Library* DataModule_Library = nullptr;

Database& dataBase()
{
    if (!DataModule_Library)
        throw Error(TDataModule_Library::tr("Módulo não carregado"));
    return DataModule_Library->Database1;
}

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent), siLangDispatcher_Main(ui::LanguageDispatcher::instance())
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setParams(defaultParams());
    // The parameters are read from db when the connector runs, so changes made to them after
    // construction are used.
    Database1.setConnector([](Database& db, const QString& connectionName) {
        const server::ConnectionSpec spec = server::ConnectionSpec::parse(db.paramValue(QStringLiteral("SERVER NAME")));
        const QString user = db.paramValue(QStringLiteral("USER NAME"));
        QSqlDatabase c = server::openConnection(spec, connectionName, user, db.paramValue(QStringLiteral("PASSWORD")));
        if (!user.isEmpty()) {
            // setUser needs a Database, so a temporary one borrows the new connection by name. It
            // must release the handle before it is destroyed, because the connection is returned
            // to the caller.
            Database tmp(QStringLiteral("login"));
            tmp.adoptHandle(connectionName);
            server::setUser(tmp, user);
            tmp.releaseHandle();
        }
        return c;
    });
    Database1.afterConnect = [this](Database& db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Lets go of the host's connection without closing it.
    Database1.closeDatasets();
    // The datasets are closed first, while the handle they work on is still held.
    Database1.releaseHandle();
}

QStringList TDataModule_Library::defaultParams()
{
    const session::Installation inst = session::readInstallation();
    QStringList p = {
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("DEFAULT COMPANY=") + (inst.empresaPadrao.isEmpty() ? QStringLiteral("1") : inst.empresaPadrao),
    };
    // Server, user and password become parameters only when they have a value; the company above
    // falls back to 1 instead.
    if (!inst.servidor.isEmpty())
        p << QStringLiteral("SERVER NAME=") + inst.servidor;
    if (!inst.usuario.isEmpty())
        p << QStringLiteral("USER NAME=") + inst.usuario;
    if (!inst.senha.isEmpty())
        p << QStringLiteral("PASSWORD=") + inst.senha;
    return p;
}

void TDataModule_Library::DataModuleCreate()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString path = QDir(dir).filePath(QStringLiteral("traducaodevexpress.ini"));
    // The file is optional: when it is absent the localizer stays unset and nothing is reported. A
    // file that cannot be read or has no groups is reported, and loading goes no further.
    if (!QFileInfo::exists(path))
        return;
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError || settings->childGroups().isEmpty()) {
        ui::reportError(tr("Arquivo de tradução inválido: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The file lists its languages as groups; the second one is the one the module uses.
    cxLocalizerFile = path;
    cxLocalizer = std::move(settings);
    // With a single group the file is kept but the localizer stays inactive, as there is no second
    // language to use.
    cxLocalizerActive = cxLocalizer->childGroups().size() > 1;
}

void TDataModule_Library::Database1AfterConnect(Database& db)
{
    // The settings are read again on each connect because the role password is not among the
    // parameters. A password written to the file after construction is therefore picked up.
    const session::Installation inst = session::readInstallation();
    server::setRole(db, QStringLiteral("KARVO_USER"), inst.senhaPapel);
    server::setNlsParameters(db);
    bool ok = false;
    double empresa = db.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    server::setEmpresa(db, empresa);
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    server::setEmpresa(Database1, empresa);
}

} // namespace karvo
