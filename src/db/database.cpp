/*
 * Keeps one Qt SQL connection behind a named object and builds nested transactions and two caches
 * of prepared statements on it. Statements get their connection from connection(), which opens one
 * on first use unless the host's was adopted. Both caches belong to the connection in use, so they
 * are emptied before it is replaced or released. The transaction depth ties the rest together: 0
 * is none, 1 is a real BEGIN, and deeper levels are savepoints numbered by the depth they were
 * opened at. Transaction records that depth on entry and returns to it unless committed.
 */
#include "db/database.h"

#include "db/errors.h"
#include "db/pg_client.h"
#include "db/query.h"

#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>


namespace karvo {

Database::Database(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
}

// The order matters: datasets close while the connection still exists, the queries that may
// outlive this object are then detached from it, and only then is the connection let go.
Database::~Database()
{
    closeDatasets();
    for (Query* q : std::as_const(m_queries))
        q->detachDatabase();
    releaseHandle();
}

void Database::setParams(const QStringList& lines)
{
    // Only an adopted connection blocks the change. One opened by this object stays open as it is,
    // and the new list is there for the next time it connects.
    if (m_adopted)
        throw Error(QStringLiteral("Os parâmetros da conexão %1 só podem ser trocados sem conexão ativa").arg(m_name));
    m_params = lines;
}

// Splits at the first '=' only and trims the name but not the value: "Host = a=b" yields " a=b"
// for "host". Lines without '=' are skipped.
QString Database::paramValue(const QString& name) const
{
    for (const QString& line : m_params) {
        const int eq = line.indexOf(QChar(u'='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

// Tells a parameter present with an empty value from one that is absent; paramValue gives an empty
// text for both.
bool Database::hasParam(const QString& name) const
{
    for (const QString& line : m_params) {
        const int eq = line.indexOf(QChar(u'='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The object's address keeps two objects of the same name from sharing one Qt connection.
QString Database::ownConnectionName() const
{
    return QStringLiteral("karvo-own-%1-%2").arg(m_name).arg(quintptr(this), 0, 16);
}

// Both checks come before anything is released, so a refused adoption leaves the current
// connection and its statements as they were.
void Database::adoptHandle(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        throw DbError(QStringLiteral("Conexão \"%1\" não existe neste processo").arg(connectionName));
    {
        // With false, Qt does not try to open a closed connection, which would make the check
        // below pointless.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (!db.isOpen())
            throw DbError(QStringLiteral("Conexão \"%1\" não está aberta").arg(connectionName));
    }
    if (m_selfConnected)
        releaseHandle();
    // Must run before the name changes, since the server's statements are dropped through the old
    // one.
    clearStatements();
    m_connectionName = connectionName;
    m_adopted = true;
}

// The cache owns the returned query. Clearing the cache deletes it, and a request for a new text
// does that once 256 are held, so callers must not keep the pointer across requests.
QSqlQuery* Database::preparedStatement(const QString& sql)
{
    if (QSqlQuery* q = m_statements.value(sql))
        return q;
    if (m_statements.size() >= 256)
        clearStatements();
    auto* q = new QSqlQuery(connection());
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble); // before prepare, or no rows come back
    if (!q->prepare(sql)) {
        delete q;
        return nullptr;
    }
    m_statements.insert(sql, q);
    return q;
}

// The SQL text alone is the key. The types count only when it is first prepared, so the same text
// must come with the same types every time.
QByteArray Database::serverStatement(const QString& sql, const QVector<unsigned>& types)
{
    pg_conn* conn = pg::handleOf(connection());
    if (conn != m_serverConnection) {
        // Another connection knows none of the names; the old one took them with it.
        m_serverStatements.clear();
        m_serverConnection = conn;
    }
    const auto found = m_serverStatements.constFind(sql);
    if (found != m_serverStatements.constEnd())
        return *found;
    if (m_serverStatements.size() >= 256)
        clearStatements();
    // The host and the plug-in (each with its own copy of this code) may run connection objects
    // on one connection, and a connection adopted again may still hold names given before: a
    // random tag per object keeps the names apart.
    if (m_statementTag.isEmpty())
        m_statementTag = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    // The counter is not reset when the cache is cleared, so a name the server failed to drop is
    // not given out again. With tag "x7", the third name is "karvo_x7_3".
    const QByteArray name = "karvo_" + m_statementTag + "_" + QByteArray::number(++m_statementCount);
    pg::Session(conn).prepare(name, sql, types);
    // Set again because clearStatements, when the cache was full, has just reset it to null.
    m_serverConnection = conn;
    m_serverStatements.insert(sql, name);
    return name;
}

// Unlike clearStatements, sends nothing to the server, and the connection name and its ownership
// stay as they are.
void Database::forgetConnectionState()
{
    for (QSqlQuery* q : std::as_const(m_statements))
        delete q;
    m_statements.clear();
    m_serverStatements.clear();
    m_serverConnection = nullptr;
    m_transactionDepth = 0;
    m_transactionBroken = false;
}

void Database::clearStatements()
{
    for (QSqlQuery* q : std::as_const(m_statements))
        delete q;
    m_statements.clear();
    // The server's prepared statements are dropped while the connection (perhaps the host's,
    // which lives on) can still take a command; otherwise they end with it.
    if (!m_serverStatements.isEmpty() && isConnected()) {
        // Errors are swallowed because the destructor also comes through here. The handle is
        // compared as well, since a connection reopened under the same name knows none of these
        // names.
        try {
            const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (dialectOf(db) == Dialect::PostgreSQL && pg::handleOf(db) == m_serverConnection) {
                pg::Session s(m_serverConnection);
                for (const QByteArray& name : std::as_const(m_serverStatements))
                    s.deallocate(name);
            }
        } catch (...) {
        }
    }
    m_serverStatements.clear();
    m_serverConnection = nullptr;
}

void Database::releaseHandle()
{
    clearStatements();
    if (m_selfConnected) {
        const QString name = m_connectionName;
        {
            // The inner block destroys this copy before removeDatabase, which Qt requires: no
            // QSqlDatabase object may still refer to the connection.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    // An adopted connection belongs to the host: we only forget its name.
    m_connectionName.clear();
    m_adopted = false;
    m_selfConnected = false;
    m_transactionDepth = 0;
    m_transactionBroken = false;
}

bool Database::isConnected() const
{
    if (m_connectionName.isEmpty() || !QSqlDatabase::contains(m_connectionName))
        return false;
    return QSqlDatabase::database(m_connectionName, false).isOpen();
}

// A lost host connection is an error and is not replaced by one of our own. Without adoption, the
// connector must register its connection under the name it is given, because the last line looks
// it up by that name.
QSqlDatabase Database::connection()
{
    if (!isConnected()) {
        if (m_adopted)
            throw DbError(QStringLiteral("A conexão do sistema principal não está mais aberta"),
                          EngineFault::ConnectionLost);
        if (!m_connector)
            throw DbError(QStringLiteral("Conexão %1 sem parâmetros de instalação para conectar").arg(m_name));
        const QString own = ownConnectionName();
        QSqlDatabase db = m_connector(*this, own);
        if (!db.isOpen())
            throw DbError(QStringLiteral("Não foi possível conectar ao banco de dados"));
        // Recorded before afterConnect runs, so steps that call connection() find this one instead
        // of connecting again. If a step throws, the connection is released and the next call
        // starts afresh.
        m_connectionName = own;
        m_selfConnected = true;
        try {
            if (afterConnect)
                afterConnect(*this);
        } catch (...) {
            releaseHandle();
            throw;
        }
    }
    return QSqlDatabase::database(m_connectionName, false);
}

Dialect Database::dialect()
{
    // A connection that was lost still has its engine: asking for it must not need the server.
    if (!m_connectionName.isEmpty() && QSqlDatabase::contains(m_connectionName))
        return dialectOf(QSqlDatabase::database(m_connectionName, false));
    return dialectOf(connection());
}

// Example: the first call sends BEGIN and leaves depth 1; the second creates karvo_sp_1 and leaves
// depth 2. sessionOnly has an effect only on the outermost call.
void Database::startTransaction(bool sessionOnly)
{
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    if (m_transactionDepth == 0) {
        const QString begin = sql::beginTransaction(dialectOf(db), sessionOnly);
        if (!q.exec(begin))
            throw engineError(q.lastError(), dialectOf(db)).withContext(begin, QStringLiteral("Início da transação"));
        m_transactionBroken = false;
    } else {
        // A transaction inside another is a savepoint: undoing it keeps what came before.
        if (!q.exec(QStringLiteral("SAVEPOINT karvo_sp_%1").arg(m_transactionDepth)))
            throw engineError(q.lastError(), dialectOf(db));
    }
    ++m_transactionDepth;
}

void Database::commit()
{
    if (m_transactionDepth == 0)
        return;
    QSqlDatabase db = connection();
    if (m_transactionDepth == 1) {
        if (m_transactionBroken) {
            rollback();
            throw DbError(QStringLiteral("A transação foi desfeita: uma parte dela não pôde ser anulada"));
        }
        // Cleared before the attempt, so a refused commit leaves this object outside any
        // transaction.
        m_transactionDepth = 0;
        if (!db.commit()) {
            // A commit the engine refused (a full disk, a deferred check) leaves nothing written.
            const DbError e = engineError(db.lastError(), dialectOf(db));
            db.rollback();
            throw e.withContext(QStringLiteral("COMMIT"), QStringLiteral("Confirmação da transação"));
        }
        return;
    }
    // Lowered first so that the number matches: leaving depth 3 releases karvo_sp_2, the savepoint
    // that was opened at depth 2.
    --m_transactionDepth;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("RELEASE SAVEPOINT karvo_sp_%1").arg(m_transactionDepth)))
        throw engineError(q.lastError(), dialectOf(db));
}

// Undoes every level at once. Transaction objects still alive then find depth 0, and their
// destructors do nothing.
void Database::rollback()
{
    if (m_transactionDepth == 0)
        return;
    m_transactionDepth = 0;
    m_transactionBroken = false;
    QSqlDatabase db = connection();
    db.rollback();
}

// Example: with depth 3, going back to 1 undoes karvo_sp_1 together with the later karvo_sp_2.
// ROLLBACK TO leaves the savepoint itself in place, hence the RELEASE. A failure is not thrown
// here; it makes the outer commit refuse.
void Database::rollbackTo(int depth)
{
    if (depth <= 0) {
        rollback();
        return;
    }
    if (m_transactionDepth <= depth)
        return;
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    // Undo everything since the savepoint opened at that depth; the outer work stays.
    if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT karvo_sp_%1").arg(depth))
        || !q.exec(QStringLiteral("RELEASE SAVEPOINT karvo_sp_%1").arg(depth)))
        m_transactionBroken = true;
    m_transactionDepth = depth;
}

void Database::commitPending()
{
    if (m_transactionDepth == 0)
        return;
    // Treats nested levels as the outermost one, so commit() sends a real COMMIT, which takes the
    // open savepoints with it.
    m_transactionDepth = 1;
    commit();
}

void Database::execDirect(const QString& sql)
{
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw engineError(q.lastError(), dialectOf(db));
}

void Database::closeDatasets()
{
    // Walks a copy, so the list may change while the queries close.
    const QList<Query*> queries = m_queries;
    for (Query* q : queries)
        q->close();
}

void Database::registerQuery(Query* q)
{
    if (!m_queries.contains(q))
        m_queries.append(q);
}

void Database::unregisterQuery(Query* q)
{
    m_queries.removeAll(q);
}

// The level is read before the transaction starts, so it is the depth to return to. If starting
// throws, the destructor does not run and nothing is undone.
Transaction::Transaction(Database& db, Writes writes) : m_db(db), m_level(db.transactionDepth())
{
    m_db.startTransaction(writes == Writes::SessionOnly);
}

void Transaction::commit()
{
    if (m_done)
        return;
    // Set before the attempt: when the outermost COMMIT is refused, Database::commit has already
    // rolled back, and the destructor must not try again.
    m_done = true;
    m_db.commit();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.rollbackTo(m_level);
    } catch (...) {
        // Nothing can be reported from here; a connection that cannot even roll back fails on
        // its next statement.
    }
}

} // namespace karvo
