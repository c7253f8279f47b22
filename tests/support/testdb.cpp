/*
 * Builds a throwaway database for a test and tears it down again: a temporary folder for SQLite,
 * or a newly created database on the PostgreSQL test server. A fixture's SetUp makes a
 * TestDatabase, which opens a named Qt connection, has a Database adopt it and migrates the schema
 * if asked; derived fixtures then seed demo data or run their own table statements. Teardown goes
 * the other way: the Database goes first, then the connections, then the server database.
 */
#include "testdb.h"

#include "db/errors.h"
#include "db/query.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace karvo::test {

namespace {

QString pgBase()
{
    return qEnvironmentVariable("KARVO_TEST_PG");
}

std::atomic<int> g_counter{0};

QString uniqueName(const QString& prefix)
{
    // The process id keeps parallel test processes apart and the counter keeps names apart within
    // one process: prefix karvo_test in process 4711 first gives karvo_test_4711_1.
    return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++g_counter);
}

void adminExec(const QString& sql)
{
    const QString name = uniqueName(QStringLiteral("karvo_admin"));
    {
        // The inner block destroys the query and the connection handle before removeDatabase(),
        // which Qt requires: a handle still alive there would leave the connection in use.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setConnectOptions(pgBase());
        if (!admin.open())
            throw DbError(QStringLiteral("PostgreSQL de teste indisponível: ") + admin.lastError().text());
        QSqlQuery q(admin);
        if (!q.exec(sql))
            throw DbError(q.lastError().text());
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

std::vector<Engine> engines()
{
    std::vector<Engine> e{Engine::SQLite};
    if (!pgBase().isEmpty())
        e.push_back(Engine::PostgreSQL);
    else if (qEnvironmentVariable("KARVO_REQUIRE_PG") == QLatin1String("1"))
        e.push_back(Engine::PostgreSQL); // fails loudly in SetUp
    return e;
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

void PrintTo(Engine e, std::ostream* os)
{
    *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL");
}

TestDatabase::TestDatabase(Engine engine, bool withSchema) : m_engine(engine)
{
    m_connectionName = uniqueName(QStringLiteral("karvo_test"));
    if (engine == Engine::SQLite) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_spec.dialect = Dialect::SQLite;
        m_spec.sqliteFolder = m_dir->path();
    } else {
        // Reached when KARVO_REQUIRE_PG=1 made engines() list PostgreSQL although there is no
        // connection string.
        if (pgBase().isEmpty())
            throw DbError(QStringLiteral("KARVO_TEST_PG não definido: o PostgreSQL de teste não foi iniciado"));
        // PostgreSQL folds the unquoted name in CREATE DATABASE to lower case but takes dbname
        // literally, so both must use the lower-case form.
        m_pgDatabase = uniqueName(QStringLiteral("karvo_t")).toLower();
        adminExec(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
        m_spec.dialect = Dialect::PostgreSQL;
        m_spec.pgConninfo = pgBase() + QStringLiteral(" dbname=") + m_pgDatabase;
    }
    server::openConnection(m_spec, m_connectionName);
    m_db = std::make_unique<Database>(QStringLiteral("Data_Base"));
    m_db->adoptHandle(m_connectionName);
    if (withSchema)
        server::migrate(*m_db);
}

TestDatabase::~TestDatabase()
{
    m_db.reset();
    for (const QString& n : std::as_const(m_extra))
        server::closeConnection(n);
    server::closeConnection(m_connectionName);
    if (!m_pgDatabase.isEmpty()) {
        // A destructor must not throw, so a failed drop is swallowed. FORCE ends sessions that are
        // still connected, which would otherwise block the drop.
        try {
            adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (...) {
        }
    }
}

QString TestDatabase::openAnother(const QString& suffix)
{
    const QString name = m_connectionName + QStringLiteral("_") + suffix;
    server::openConnection(m_spec, name);
    m_extra.append(name);
    return name;
}

Value TestDatabase::scalar(const QString& sql)
{
    Query q(*m_db);
    q.setSql(sql);
    q.open();
    // A query without rows gives null, so callers cannot tell it from a null in the first column.
    return q.isEmpty() ? Value::null() : q.value(0);
}

void TestDatabase::exec(const QString& sql)
{
    Query q(*m_db);
    q.setSql(sql);
    q.execSql();
}

void seedDemoSession(Database& db, double empresa)
{
    server::DemoOptions o;
    o.slaughterDate = QDate::currentDate();
    server::seedDemo(db, o);
    server::setUser(db, QStringLiteral("OPERADOR"));
    if (empresa != 0)
        server::setEmpresa(db, empresa);
    server::setScreenRights(db, Value(0.0), Value(0.0), Value(0.0));
}

void EngineTest::SetUp()
{
    try {
        m_tdb = std::make_unique<TestDatabase>(GetParam(), wantsSchema());
    } catch (const Error& e) {
        FAIL() << "cannot create the test database: " << e.message().toStdString();
    }
}

void EngineTest::TearDown()
{
    m_tdb.reset();
}

void DemoSessionTest::SetUp()
{
    EngineTest::SetUp();
    // FAIL() in the base SetUp returns only from that function; without this check the seeding
    // would go on with no database behind db().
    if (HasFatalFailure())
        return;
    seedDemoSession(db(), sessionCompany());
}

void TableTest::SetUp()
{
    EngineTest::SetUp();
    if (HasFatalFailure())
        return;
    for (const QString& sql : tables())
        tdb().exec(sql);
}

} // namespace karvo::test

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
