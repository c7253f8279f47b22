#pragma once
// Database fixtures: every database test runs on SQLite and again on the throwaway PostgreSQL
// cluster that the test command starts (KARVO_TEST_PG holds its connection string). Each test
// gets a fresh database with the module's schema.

#include "db/database.h"
#include "db/value.h"
#include "server/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace karvo::test {

enum class Engine { SQLite, PostgreSQL };

// SQLite always; PostgreSQL when KARVO_TEST_PG is set. With KARVO_REQUIRE_PG=1 a missing server
// fails the run instead of leaving the server half out.
std::vector<Engine> engines();
std::string engineName(const ::testing::TestParamInfo<Engine>& info);
// Readable parameter in test listings.
void PrintTo(Engine e, std::ostream* os);

class TestDatabase {
public:
    explicit TestDatabase(Engine engine, bool withSchema = true);
    ~TestDatabase();

    Engine engine() const { return m_engine; }
    const server::ConnectionSpec& spec() const { return m_spec; }
    // The Qt connection opened on the fresh database (as a host would hold it).
    const QString& connectionName() const { return m_connectionName; }
    QSqlDatabase connection() const { return QSqlDatabase::database(m_connectionName, false); }
    // A module connection object running on that connection.
    Database& db() { return *m_db; }
    // Another connection to the same database, as a second workstation would open it.
    QString openAnother(const QString& suffix);

    // Runs a statement through the module's layer and returns the first column of the first row.
    Value scalar(const QString& sql);
    void exec(const QString& sql);

private:
    Engine m_engine;
    server::ConnectionSpec m_spec;
    QString m_connectionName;
    QString m_pgDatabase;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
    QStringList m_extra;
};

// The demo data for today, and the session of an operator with every right on the screens (user
// OPERADOR; company 1 unless told otherwise, none when `empresa` is 0), as the weighing tests start.
void seedDemoSession(Database& db, double empresa = 1);

// Base of data-driven tests: one instance per engine, fresh database per test.
class EngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    TestDatabase& tdb() { return *m_tdb; }
    Database& db() { return m_tdb->db(); }
    bool isPg() const { return GetParam() == Engine::PostgreSQL; }
    virtual bool wantsSchema() const { return true; }

private:
    std::unique_ptr<TestDatabase> m_tdb;
};

// Base of tests on the demo data of today with an operator's session (seedDemoSession).
class DemoSessionTest : public EngineTest {
protected:
    void SetUp() override;
    // The company of the session; 0 leaves it to be chosen later.
    virtual double sessionCompany() const { return 1; }
};

// Base of tests on a few small tables of their own instead of the module's schema: the
// statements of `tables()` create (and may fill) them on each fresh database.
class TableTest : public EngineTest {
protected:
    bool wantsSchema() const override { return false; }
    virtual QStringList tables() const = 0;
    void SetUp() override;
};

} // namespace karvo::test

// Readable texts in failure messages.
void PrintTo(const QString& s, std::ostream* os);

#define KARVO_INSTANTIATE_ENGINES(Suite)                                                                               \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(::karvo::test::engines()), ::karvo::test::engineName)
