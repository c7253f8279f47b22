#include "server/connection.h"

#include "db/database.h"
#include "db/errors.h"
#include "db/scope.h"
#include "server/folder_lock.h"
#include "server/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <map>
#include <memory>

namespace karvo::server {

QString defaultDataFolder()
{
    const QString env = qEnvironmentVariable("KARVO_DATA");
    if (!env.isEmpty())
        return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("karvo/demo"));
}

QString embeddedFolder(const QSqlDatabase& db)
{
    if (!db.isOpen() || dialectOf(db) != Dialect::SQLite)
        return {};
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA database_list")))
        return {};
    while (q.next())
        if (q.value(1).toString().compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
            return q.value(2).toString().isEmpty() ? QString() : QFileInfo(q.value(2).toString()).absolutePath();
    return {};
}

const QStringList& schemaNames()
{
    static const QStringList names
        = {QStringLiteral("KARVO"),     QStringLiteral("KARVO_PEC"), QStringLiteral("KARVO_MAT"),
           QStringLiteral("KARVO_VEN"), QStringLiteral("KARVO_FIS"), QStringLiteral("KARVO_PCP")};
    return names;
}

ConnectionSpec ConnectionSpec::parse(const QString& alias)
{
    ConnectionSpec s;
    const QString a = alias.trimmed();
    if (a.startsWith(QLatin1String("pg:"))) {
        s.dialect = Dialect::PostgreSQL;
        s.pgConninfo = a.mid(3).trimmed();
    } else if (a.startsWith(QLatin1String("postgresql://")) || a.startsWith(QLatin1String("postgres://"))
               || a.contains(QChar(u'='))) {
        s.dialect = Dialect::PostgreSQL;
        s.pgConninfo = a;
    } else {
        s.dialect = Dialect::SQLite;
        s.sqliteFolder = a;
    }
    return s;
}

QString ConnectionSpec::describe() const
{
    if (dialect == Dialect::SQLite)
        return QStringLiteral("SQLite %1").arg(QDir::toNativeSeparators(sqliteFolder));
    QString info = pgConninfo;
    static const QRegularExpression pw(QStringLiteral("password\\s*=\\s*('[^']*'|\\S+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    info.replace(pw, QStringLiteral("password=***"));
    static const QRegularExpression uriPw(QStringLiteral("(://[^:/@]+):[^@]*@"));
    info.replace(uriPw, QStringLiteral("\\1:***@"));
    return QStringLiteral("PostgreSQL %1").arg(info);
}

namespace {

// The embedded database is a folder with one file per schema. Either none is there (a new
// database, created by the first migration) or all of them: attaching a file that is gone would
// silently make an empty one, and the module would then write half of its data.
void checkSchemaFiles(const QDir& dir)
{
    QStringList missing;
    for (const QString& schema : schemaNames()) {
        const QString file = schema.toLower() + QStringLiteral(".db");
        if (!QFileInfo::exists(dir.filePath(file)))
            missing << QCoreApplication::translate("karvo::server::Banco", "%1 (esquema %2)").arg(file, schema);
    }
    if (missing.isEmpty() || missing.size() == schemaNames().size())
        return;
    const QString folder = QDir::toNativeSeparators(dir.absolutePath());
    if (missing.size() == 1)
        throw Error(QCoreApplication::translate("karvo::server::Banco",
                                                "O arquivo %1 do banco de dados não foi encontrado na pasta %2. "
                                                "Restaure-o de uma cópia de segurança; sem ele o banco não é aberto.")
                        .arg(missing.first(), folder));
    throw Error(QCoreApplication::translate("karvo::server::Banco",
                                            "Os arquivos %1 do banco de dados não foram encontrados na pasta %2. "
                                            "Restaure-os de uma cópia de segurança; sem eles o banco não é aberto.")
                    .arg(missing.join(QStringLiteral(", ")), folder));
}

// Runs the schema's own check on a connection that is not yet anybody's.
void checkComplete(const QString& connectionName)
{
    Database db(QStringLiteral("check"));
    db.adoptHandle(connectionName);
    server::checkComplete(db);
    db.releaseHandle();
}

// The folder locks of the open embedded connections, by connection name: each is let go when its
// connection closes.
QMutex g_folderLocksMutex;
std::map<QString, std::unique_ptr<FolderLock>> g_folderLocks;

void keepFolderLock(const QString& connectionName, std::unique_ptr<FolderLock> lock)
{
    QMutexLocker guard(&g_folderLocksMutex);
    g_folderLocks[connectionName] = std::move(lock);
}

void releaseFolderLock(const QString& connectionName)
{
    QMutexLocker guard(&g_folderLocksMutex);
    g_folderLocks.erase(connectionName);
}

// The errors of opening keep the engine's code, so that a full disk, a read-only folder or a
// server going away while a session starts is told as it is anywhere else.
void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw engineError(q.lastError(), dialectOf(db));
}

// A database that did not open, named in the message, with the engine's words and code.
DbError notOpened(const ConnectionSpec& spec, const QSqlError& e)
{
    const QString msg = e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText();
    return DbError(QCoreApplication::translate("karvo::server::Banco", "Não foi possível abrir o banco de dados %1: %2")
                       .arg(spec.describe(), msg.trimmed()),
                   EngineCode{spec.dialect, e.nativeErrorCode()});
}

// What an embedded connection needs once open: the journal, the keys, and the schemas' files.
void configureEmbedded(QSqlDatabase& db, const QDir& dir)
{
    // A transaction across attached files is atomic only with the rollback journal.
    exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    exec(db, QStringLiteral("PRAGMA foreign_keys=ON"));
    for (const QString& schema : schemaNames()) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
        q.addBindValue(dir.filePath(schema.toLower() + QStringLiteral(".db")));
        if (!q.exec())
            throw engineError(q.lastError(), Dialect::SQLite);
        exec(db, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
    }
}

// What a server session needs once open.
void configureServer(QSqlDatabase& db)
{
    exec(db, QStringLiteral("SET client_min_messages TO warning"));
    // Kept statements are left to the server's own choice between a plan for each run's values and
    // one plan for any value: the plans of the operator's statements for any value read by index (a
    // test looks at them on an aged database), and planning every run costs time. Transactions that
    // write weighings in bulk plan their statements again, by index, once (marcarEscritaEmBloco).
}

// A connection that failed while being set up is closed and forgotten, so that the next attempt
// starts from nothing.
void discardConnection(QSqlDatabase& db, const QString& connectionName)
{
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace

QSqlDatabase openConnection(const ConnectionSpec& spec, const QString& connectionName, const QString& user,
                            const QString& password)
{
    if (QSqlDatabase::contains(connectionName))
        closeConnection(connectionName);
    if (spec.dialect == Dialect::SQLite) {
        QDir dir(spec.sqliteFolder);
        if (spec.sqliteFolder.trimmed().isEmpty())
            throw DbError(QCoreApplication::translate("karvo::server::Banco", "Pasta do banco de dados não informada"));
        if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
            throw DbError(QCoreApplication::translate("karvo::server::Banco",
                                                      "Não foi possível criar a pasta do banco de dados %1")
                              .arg(QDir::toNativeSeparators(dir.absolutePath())));
        checkSchemaFiles(dir);
        std::unique_ptr<FolderLock> inUse = FolderLock::tryTake(dir.absolutePath(), FolderLock::Mode::Shared);
        if (!inUse)
            throw DbError(QCoreApplication::translate("karvo::server::Banco",
                                                      "O banco de dados %1 está sendo restaurado de uma cópia de "
                                                      "segurança; abra-o de novo quando a restauração terminar.")
                              .arg(spec.describe()));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // The connection's main database holds no table; it is a file of its own because a commit
        // across attached files is atomic only with a main file, and a schema file serving as main
        // and attached again under its schema's name would lock against itself (BEGIN IMMEDIATE
        // fails with "database is locked").
        db.setDatabaseName(dir.filePath(QStringLiteral("principal.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const DbError e = notOpened(spec, db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw e;
        }
        ScopeExit discard([&] { discardConnection(db, connectionName); });
        configureEmbedded(db, dir);
        checkComplete(connectionName);
        prepareSession(db);
        discard.dismiss();
        keepFolderLock(connectionName, std::move(inUse));
        return db;
    }

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // The whole libpq connection string (or service) goes through as connect options.
    QString info = spec.pgConninfo;
    if (info.startsWith(QLatin1String("postgres"))) {
        db.setDatabaseName(info); // a URI is accepted by libpq as dbname
        info.clear();
    }
    db.setConnectOptions(info);
    if (!user.isEmpty())
        db.setUserName(user);
    if (!password.isEmpty())
        db.setPassword(password);
    if (!db.open()) {
        const DbError e = notOpened(spec, db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw e;
    }
    ScopeExit discard([&] { discardConnection(db, connectionName); });
    configureServer(db);
    checkComplete(connectionName);
    prepareSession(db);
    discard.dismiss();
    return db;
}

void checkHandedOverConnection(const QSqlDatabase& db)
{
    if (!db.isOpen() || dialectOf(db) != Dialect::SQLite)
        return;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA database_list")))
        return;
    QString principal;
    while (q.next())
        if (q.value(1).toString().compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
            principal = q.value(2).toString();
    if (principal.isEmpty())
        return; // a database in memory: nothing of a folder
    const QFileInfo arquivo(principal);
    for (const QString& schema : schemaNames()) {
        if (arquivo.fileName().compare(schema.toLower() + QStringLiteral(".db"), Qt::CaseInsensitive) != 0)
            continue;
        throw Error(
            QCoreApplication::translate("karvo::server::Banco",
                                        "O sistema principal abriu o arquivo %1 como banco principal, mas ele é "
                                        "o arquivo do esquema %2: assim nenhuma gravação pode ser feita. Abra "
                                        "como banco principal o arquivo %3 da pasta %4 e anexe a ele os "
                                        "arquivos dos esquemas.")
                .arg(arquivo.fileName(), schema, QStringLiteral("principal.db"),
                     QDir::toNativeSeparators(arquivo.absolutePath())));
    }
}

void reopenConnection(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        throw DbError(QCoreApplication::translate("karvo::server::Banco", "Conexão %1 não existe").arg(connectionName));
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    db.close();
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const QString msg = e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText();
        // Still gone: the caller tries again later.
        throw DbError(msg.trimmed(), EngineCode{dialectOf(db), e.nativeErrorCode()});
    }
    try {
        if (dialectOf(db) == Dialect::SQLite)
            configureEmbedded(db, QFileInfo(db.databaseName()).absoluteDir());
        else
            configureServer(db);
        prepareSession(db);
    } catch (...) {
        db.close(); // half prepared is not back
        throw;
    }
}

void prepareSession(QSqlDatabase& db)
{
    exec(db,
         QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS karvo_session ("
                        "name VARCHAR(200), c_value VARCHAR(2000), n_value NUMERIC)"));
    exec(db,
         QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS karvo_pkg_state ("
                        "name VARCHAR(60) PRIMARY KEY, n_value NUMERIC, c_value VARCHAR(200))"));
    exec(db,
         QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS karvo_ctb_pendente ("
                        "codigo_empresa NUMERIC, data TIMESTAMP, chave VARCHAR(100), "
                        "especie VARCHAR(60), documento VARCHAR(60), descricao_erro VARCHAR(4000))"));
}

void closeConnection(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen() && dialectOf(db) == Dialect::SQLite) {
            // SQLite's advice for a connection that ends: refresh the figures of the tables it
            // used whose size has changed much since they were last analysed.
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA optimize"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    releaseFolderLock(connectionName);
}

} // namespace karvo::server
