/*
 * Packs the files of an embedded SQLite database into one tar file and puts such a file back.
 * backupEmbedded() copies each file under a single read transaction into a temporary folder, then
 * archive() streams the copies into a QSaveFile that takes its name only on commit.
 * restoreEmbedded() goes the other way: unpack() accepts exactly the expected files,
 * checkUnpacked() opens and tests them, and only then, under an exclusive folder lock, are the old
 * files moved aside and the new ones renamed into place. embeddedDatabaseFiles() is the list that
 * both directions share.
 */
#include "server/backup.h"

#include "db/database.h"
#include "db/errors.h"
#include "db/scope.h"
#include "server/connection.h"
#include "server/folder_lock.h"
#include "server/schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace karvo::server {

namespace {

// Gives the free functions here a tr() with one fixed translation context.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(karvo::server::Copia)
};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The schema each file is attached as; the main file is the connection's own.
QString attachedName(const QString& file)
{
    // Undoes the toLower() of embeddedDatabaseFiles(): karvo_pec.db gives KARVO_PEC, a schema if
    // schemaNames() lists it. A base name that is not listed stands for the main file.
    const QString base = QFileInfo(file).completeBaseName().toUpper();
    return schemaNames().contains(base) ? base : QStringLiteral("main");
}

sqlite3* handleOf(const QSqlDatabase& c)
{
    // The type name is compared before the cast, since another driver's handle would be read as
    // the wrong pointer. The handle still belongs to the connection and must not be closed by the
    // caller.
    const QVariant v = c.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

void execOn(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite may fail without setting a message, so the connection's own error text is the
        // fallback. The text is copied before the message is freed. DbError is the type the retry
        // loop in backupEmbedded() catches.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        throw DbError(text);
    }
}

// One file of the database into a new file, with SQLite's online backup.
void copyAttached(sqlite3* source, const QString& schema, const QString& path)
{
    sqlite3* target = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Set before the result is checked, because SQLite usually hands back a handle even when the
    // open fails, and closing a null one does nothing.
    ScopeExit closeTarget([&] { sqlite3_close(target); });
    if (opened != SQLITE_OK)
        throw Error(Textos::tr("Não foi possível criar a cópia do arquivo %1: %2")
                        .arg(native(path), QString::fromUtf8(sqlite3_errstr(opened))));
    const QByteArray name = schema.toUtf8();
    // When this returns null the reason is kept in the target connection, which is why the message
    // is read from there and not from the source.
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, name.constData());
    if (!backup)
        throw Error(Textos::tr("Não foi possível copiar o esquema %1: %2")
                        .arg(schema, QString::fromUtf8(sqlite3_errmsg(target))));
    // Minus one copies all pages in one step. The backup is finished before any throw, so that the
    // target can be closed. A result other than done is raised as Error, not DbError, and so is
    // not retried.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw Error(
            Textos::tr("Não foi possível copiar o esquema %1: %2").arg(schema, QString::fromUtf8(sqlite3_errstr(rc))));
}

// ---- tar archive (POSIX ustar): the copy is one file that any tar program also lists and unpacks.

constexpr int kBlock = 512;

void putOctal(char* field, int width, quint64 value)
{
    // The width includes the closing NUL: 0644 in a field of 8 becomes "0000644". The value must
    // fit in width - 1 octal digits; the 11 digits of a 12-byte field reach 8 GiB less one byte.
    std::snprintf(field, size_t(width), "%0*llo", width - 1, static_cast<unsigned long long>(value));
}

QByteArray tarHeader(const QString& name, qint64 size, qint64 mtime)
{
    QByteArray h(kBlock, '\0');
    char* p = h.data();
    const QByteArray n = QFile::encodeName(name);
    // At most 99 bytes are copied, so the zero-filled field of 100 keeps a closing NUL.
    std::memcpy(p, n.constData(), size_t(qMin<qsizetype>(n.size(), 99)));
    putOctal(p + 100, 8, 0644);
    putOctal(p + 108, 8, 0);
    putOctal(p + 116, 8, 0);
    putOctal(p + 124, 12, quint64(size));
    putOctal(p + 136, 12, quint64(mtime));
    p[156] = '0';
    // Six bytes take in the NUL after the magic; the version that follows is two digits with no
    // NUL.
    std::memcpy(p + 257, "ustar", 6);
    std::memcpy(p + 263, "00", 2);
    // The checksum is taken with its own field filled with spaces, as the format asks; unpack()
    // does the same before it compares.
    std::memset(p + 148, ' ', 8);
    unsigned sum = 0;
    for (char c : h)
        sum += static_cast<unsigned char>(c);
    // Writes six digits and a NUL, leaving the eighth byte as the space set above. Six digits are
    // enough: 512 bytes of 255 add up to 130560, which is 377000 in octal.
    std::snprintf(p + 148, 8, "%06o", sum);
    return h;
}

bool readOctal(const char* field, int width, quint64& value)
{
    value = 0;
    int i = 0;
    // Leading spaces are passed over and reading stops at the first character that is not an octal
    // digit, so "0001750" gives 1000. A field without digits is refused rather than read as zero.
    while (i < width && field[i] == ' ')
        ++i;
    bool any = false;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
        value = value * 8 + quint64(field[i] - '0');
        any = true;
    }
    return any;
}

void writeAll(QSaveFile& out, const QByteArray& data)
{
    // A short write counts as a failure. The exception leaves the QSaveFile uncommitted, so a
    // partial archive never takes the target's name.
    if (out.write(data) != data.size())
        throw Error(Textos::tr("Não foi possível gravar a cópia de segurança em %1: %2")
                        .arg(native(out.fileName()), out.errorString()));
}

void archive(QSaveFile& out, const QString& folder, const QStringList& files)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& f : files) {
        QFile in(QDir(folder).filePath(f));
        if (!in.open(QIODevice::ReadOnly))
            throw Error(Textos::tr("Não foi possível ler a cópia do arquivo %1: %2").arg(f, in.errorString()));
        // The size goes into the header before the data, so the file must not change while it is
        // read; the temporary copies are already finished by then.
        writeAll(out, tarHeader(f, in.size(), now));
        qint64 written = 0;
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            writeAll(out, chunk);
            written += chunk.size();
        }
        // Data is filled up to a whole block: 1300 bytes leave 276 in the last one, so 236 zeros
        // follow and the next header starts at 1536.
        if (written % kBlock)
            writeAll(out, QByteArray(int(kBlock - written % kBlock), '\0'));
    }
    // Two blocks of zeros mark the end of a tar archive; unpack() stops at the first.
    writeAll(out, QByteArray(2 * kBlock, '\0'));
}

Error notABackup(const QString& file, const QString& reason)
{
    // The message says that nothing was restored, so it may be used only before the database
    // folder has been changed.
    return Error(
        Textos::tr("O arquivo %1 não é uma cópia de segurança de um banco do sistema: %2. Nada foi restaurado.")
            .arg(native(file), reason));
}

// Unpacks the archive into `into`: only the database's own files, each once.
void unpack(const QString& backup, const QString& into)
{
    QFile in(backup);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(
            Textos::tr("Não foi possível ler a cópia de segurança %1: %2").arg(native(backup), in.errorString()));
    const QStringList expected = embeddedDatabaseFiles();
    QSet<QString> seen;
    for (;;) {
        const QByteArray h = in.read(kBlock);
        // Only a zero block ends the loop normally, so an archive cut off between two files is
        // refused as well.
        if (h.size() != kBlock)
            throw notABackup(backup, Textos::tr("o arquivo termina antes do fim da cópia"));
        if (h.count('\0') == kBlock)
            break;
        quint64 sum = 0, size = 0;
        QByteArray forSum = h;
        std::memset(forSum.data() + 148, ' ', 8);
        unsigned computed = 0;
        for (char c : std::as_const(forSum))
            computed += static_cast<unsigned char>(c);
        // The checksum is compared before the size is used, so a damaged header does not decide
        // how much is read.
        if (std::memcmp(h.constData() + 257, "ustar", 5) != 0 || !readOctal(h.constData() + 148, 8, sum)
            || sum != computed || !readOctal(h.constData() + 124, 12, size))
            throw notABackup(backup, Textos::tr("formato desconhecido"));
        // The name field may fill all 100 bytes with no closing NUL, hence the bounded length.
        const QString name = QFile::decodeName(QByteArray(h.constData(), int(qstrnlen(h.constData(), 100))));
        const char type = h.at(156);
        // Older tar programs mark a regular file with a NUL instead of '0'. The name must equal a
        // listed file name, so it can carry no folder and the output stays inside `into`; a
        // repeated name would overwrite a file already unpacked.
        if ((type != '0' && type != '\0') || !expected.contains(name) || seen.contains(name))
            throw notABackup(backup, Textos::tr("contém %1, que não é um arquivo do banco").arg(name));
        seen.insert(name);
        QFile out(QDir(into).filePath(name));
        if (!out.open(QIODevice::WriteOnly))
            throw Error(Textos::tr("Não foi possível gravar %1: %2").arg(native(out.fileName()), out.errorString()));
        // Read in pieces of at most 1 MiB, so a large database is never held whole in memory. A
        // size of zero leaves an empty file.
        quint64 left = size;
        while (left > 0) {
            const QByteArray chunk = in.read(qint64(qMin<quint64>(left, 1 << 20)));
            if (chunk.isEmpty())
                throw notABackup(backup, Textos::tr("o arquivo termina antes do fim da cópia"));
            if (out.write(chunk) != chunk.size())
                throw Error(
                    Textos::tr("Não foi possível gravar %1: %2").arg(native(out.fileName()), out.errorString()));
            left -= quint64(chunk.size());
        }
        out.close();
        // Steps over the zeros archive() added, so the next read starts on a header.
        if (size % kBlock)
            in.skip(qint64(kBlock - size % kBlock));
    }
    // Unknown and repeated names were refused above, so after this check the folder holds exactly
    // the expected set.
    for (const QString& f : expected)
        if (!seen.contains(f))
            throw notABackup(backup, Textos::tr("falta o arquivo %1").arg(f));
}

// Opens the unpacked copy as the module opens a database, and reads it whole.
int checkUnpacked(const QString& backup, const QString& folder)
{
    ConnectionSpec spec;
    spec.dialect = Dialect::SQLite;
    spec.sqliteFolder = folder;
    const QString name = QStringLiteral("karvo_restauracao_%1").arg(QCoreApplication::applicationPid());
    // Declared outside the try block, so the connection object inside it is gone before the
    // connection is closed, on success and on failure.
    ScopeExit close([&] { closeConnection(name); });
    int version = 0;
    QString damaged;
    try {
        QSqlDatabase c = openConnection(spec, name);
        Database db(QStringLiteral("restauracao"));
        db.adoptHandle(name);
        version = installedSchemaVersion(db);
        if (version > currentSchemaVersion())
            checkCurrent(db); // the newer-database refusal: never put back what this build cannot use
        db.releaseHandle();
        for (const QString& f : embeddedDatabaseFiles()) {
            // A sound file answers with the single row "ok"; anything else in the first row
            // describes damage. The check runs for each attached file.
            QSqlQuery q(c);
            if (!q.exec(QStringLiteral("PRAGMA %1.quick_check").arg(attachedName(f))) || !q.next()
                || q.value(0).toString() != QLatin1String("ok")) {
                // Noted here and thrown after the try block: thrown inside it, the refusal would
                // be caught below and wrapped in a second one.
                damaged = f;
                break;
            }
        }
    } catch (const Error& e) {
        // Refused as the module refuses a database at open: incomplete, not SQLite, too new.
        throw notABackup(backup, e.message());
    }
    if (!damaged.isEmpty())
        throw notABackup(backup, Textos::tr("o arquivo %1 está danificado").arg(damaged));
    if (version == 0)
        throw notABackup(backup, Textos::tr("não tem o esquema do sistema"));
    return version;
}

void moveFile(const QString& from, const QString& to)
{
    // QFile::rename() does not replace an existing file, so the destination must be free;
    // restoreEmbedded() therefore moves the old files away first.
    if (!QFile::rename(from, to))
        throw Error(Textos::tr("Não foi possível mover %1 para %2").arg(native(from), native(to)));
}

} // namespace

QStringList embeddedDatabaseFiles()
{
    QStringList files{QStringLiteral("principal.db")};
    for (const QString& s : schemaNames())
        files << s.toLower() + QStringLiteral(".db");
    return files;
}

bool hasEmbeddedDatabase(const QString& folder)
{
    // The main file alone does not count; at least one schema file must be there.
    for (const QString& s : schemaNames())
        if (QFileInfo::exists(QDir(folder).filePath(s.toLower() + QStringLiteral(".db"))))
            return true;
    return false;
}

void requireEmbeddedDatabase(const QString& folder)
{
    if (!hasEmbeddedDatabase(folder))
        throw Error(Textos::tr("A pasta %1 não tem um banco de dados do sistema.").arg(native(folder)));
}

BackupSummary backupEmbedded(const QString& folder, const QString& target)
{
    requireEmbeddedDatabase(folder);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(Textos::tr("Não foi possível gravar a cópia de segurança em %1: %2")
                        .arg(native(target), out.errorString()));
    // The files are copied beside the target first: the folder's own disk may be the one short of room.
    QTemporaryDir work(QFileInfo(target).absoluteDir().filePath(QStringLiteral(".karvo-copia-XXXXXX")));
    if (!work.isValid())
        throw Error(Textos::tr("Não foi possível gravar a cópia de segurança em %1: %2")
                        .arg(native(target), work.errorString()));

    ConnectionSpec spec;
    spec.dialect = Dialect::SQLite;
    spec.sqliteFolder = folder;
    const QString name = QStringLiteral("karvo_copia_%1").arg(QCoreApplication::applicationPid());
    ScopeExit close([&] { closeConnection(name); });
    BackupSummary summary;
    // A workstation's commit locks the files one after another, so a reader that is taking its
    // locks may meet one half way and wait on it while it waits on the reader: the reader then
    // lets everything go and starts again after a moment, instead of holding the workstation up.
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 1;; ++attempt) {
        try {
            QSqlDatabase c = openConnection(spec, name);
            sqlite3* source = handleOf(c);
            if (!source)
                throw Error(QStringLiteral("SQLite handle not available"));
            // Kept short so that a blocked reader soon gives up its locks and goes to the retry
            // below.
            sqlite3_busy_timeout(source, 200);
            // One read transaction across every file: each is read under a shared lock kept until
            // the last file is copied, and a workstation's commit needs every file of its
            // transaction, so none commits half inside the copy.
            execOn(source, QStringLiteral("BEGIN"));
            // Nothing was written, so ROLLBACK merely ends the read transaction and frees the
            // locks. It runs before the catch block closes the connection.
            ScopeExit end([&] { sqlite3_exec(source, "ROLLBACK", nullptr, nullptr, nullptr); });
            // BEGIN takes no lock by itself; SQLite locks a file at its first read. Reading one
            // row from each file therefore takes all the locks before the first copy starts.
            for (const QString& f : embeddedDatabaseFiles())
                execOn(source, QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(attachedName(f)));
            Database db(QStringLiteral("copia"));
            db.adoptHandle(name);
            summary.schemaVersion = installedSchemaVersion(db);
            db.releaseHandle();
            // A later attempt reuses the same paths: the backup replaces whatever an earlier
            // attempt left in the file.
            for (const QString& f : embeddedDatabaseFiles())
                copyAttached(source, attachedName(f), work.filePath(f));
            break;
        } catch (const DbError& e) {
            // Closed before the wait, so that no lock is held meanwhile; the next attempt opens
            // the connection anew.
            closeConnection(name);
            // Only a lock conflict is worth another attempt, and only while no more than 60
            // seconds have passed since the first one began.
            if (!e.message().contains(QLatin1String("locked")) || clock.elapsed() > 60000)
                throw;
            // Waits 50 ms after the first attempt, 100 after the second, and 500 from the tenth
            // on.
            QThread::msleep(50 * std::min(attempt, 10));
        }
    }
    // The transaction is over by now, so writing a large archive to a slow disk holds up no
    // workstation.
    archive(out, work.path(), embeddedDatabaseFiles());
    if (!out.commit())
        throw Error(Textos::tr("Não foi possível gravar a cópia de segurança em %1: %2")
                        .arg(native(target), out.errorString()));
    // Measured after the commit, since until then the target does not hold the new archive.
    summary.bytes = QFileInfo(target).size();
    return summary;
}

RestoreSummary restoreEmbedded(const QString& backup, const QString& folder)
{
    if (!QFileInfo(backup).isFile())
        throw Error(Textos::tr("A cópia de segurança %1 não existe.").arg(native(backup)));
    QTemporaryDir unpacked;
    if (!unpacked.isValid())
        throw Error(unpacked.errorString());
    // Unpacking and checking happen in a temporary folder elsewhere, so a refused archive leaves
    // the database folder as it was.
    unpack(backup, unpacked.path());
    RestoreSummary summary;
    summary.schemaVersion = checkUnpacked(backup, unpacked.path());

    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        throw Error(Textos::tr("Não foi possível criar a pasta %1.").arg(native(folder)));
    // Held alone until every file is in place: no workstation opens the folder half restored.
    const std::unique_ptr<FolderLock> alone = FolderLock::tryTake(dir.absolutePath(), FolderLock::Mode::Exclusive);
    if (!alone)
        throw Error(Textos::tr("O banco de dados da pasta %1 está em uso: feche o sistema em todas as estações que "
                               "o usam e restaure de novo. Nada foi restaurado.")
                        .arg(native(folder)));
    // The files are staged in the folder itself, so that each is then put in place by a rename.
    QTemporaryDir staged(dir.filePath(QStringLiteral(".restauracao-XXXXXX")));
    if (!staged.isValid())
        throw Error(Textos::tr("Não foi possível gravar na pasta %1: %2").arg(native(folder), staged.errorString()));
    // Copied rather than renamed, since the temporary folder may be on another disk. The slow
    // part, and the one that can run out of room, is thus over before any existing file is moved.
    for (const QString& f : embeddedDatabaseFiles())
        if (!QFile::copy(unpacked.filePath(f), staged.filePath(f)))
            throw Error(Textos::tr("Não foi possível gravar na pasta %1: %2").arg(native(folder), f));

    // What is there now goes aside, journals included: a journal left beside the restored files
    // would be played back into them.
    QStringList present;
    // Looks for both names of each file, such as principal.db and principal.db-journal, and lists
    // only those that exist. In an empty folder the list stays empty, and so does setAside.
    for (const QString& f : embeddedDatabaseFiles())
        for (const QString& name : QStringList{f, f + QStringLiteral("-journal")})
            if (QFileInfo::exists(dir.filePath(name)))
                present << name;
    if (!present.isEmpty()) {
        summary.setAside = dir.filePath(QStringLiteral("substituido-")
                                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        if (!QDir().mkpath(summary.setAside))
            throw Error(Textos::tr("Não foi possível criar a pasta %1.").arg(native(summary.setAside)));
        for (const QString& name : std::as_const(present))
            moveFile(dir.filePath(name), QDir(summary.setAside).filePath(name));
    }
    // The names are free by now, and the staged files lie on the same disk, so each move is a
    // plain rename. The folder lock is held until the function returns.
    for (const QString& f : embeddedDatabaseFiles())
        moveFile(staged.filePath(f), dir.filePath(f));
    return summary;
}

} // namespace karvo::server
