// The transaction scope on both engines: nothing is written unless the scope commits, an inner
// scope that fails never takes the caller's work with it, a commit the engine refuses reaches the
// caller, and a write transaction waits for another workstation's write lock instead of failing.

#include "db/errors.h"
#include "db/query.h"
#include "server/connection.h"
#include "testdb.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace karvo;
using karvo::test::TableTest;

namespace {

class TransactionTest : public TableTest {
protected:
    QStringList tables() const override
    {
        return {QStringLiteral("CREATE TABLE t_nota (id NUMERIC PRIMARY KEY, texto VARCHAR(40))")};
    }

    void insere(int id, Database* on = nullptr)
    {
        Query q(on ? *on : db());
        q.add(QStringLiteral("INSERT INTO t_nota (id, texto) VALUES (:id, 'x')"));
        q.bindNumber(QStringLiteral("id"), id);
        q.execSql();
    }
    QString ids()
    {
        Query q(db());
        q.add(QStringLiteral("SELECT id FROM t_nota ORDER BY id"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toText();
        return out.join(QChar(u','));
    }

    // A check that the engine makes only at COMMIT: any row in t_nota without a matching row in
    // t_pai refuses the commit, as a full disk refuses it.
    void recusaNoCommit()
    {
        if (!isPg())
            tdb().exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        tdb().exec(QStringLiteral("CREATE TABLE t_pai (id NUMERIC PRIMARY KEY)"));
        tdb().exec(
            QStringLiteral("CREATE TABLE t_filho (id NUMERIC REFERENCES t_pai (id) DEFERRABLE INITIALLY DEFERRED)"));
    }
};

} // namespace

TEST_P(TransactionTest, OnlyACommittedScopeWrites)
{
    // Leaving the scope early (a return, a silent cancel) writes nothing of it.
    {
        Transaction t(db());
        insere(1);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(ids(), QString());
    try {
        Transaction t(db());
        insere(2);
        throw Abort();
    } catch (const Abort&) {
    }
    EXPECT_EQ(ids(), QString());
    {
        Transaction t(db());
        insere(3);
        t.commit();
    }
    EXPECT_EQ(ids(), QStringLiteral("3"));
}

TEST_P(TransactionTest, AnInnerScopeLeftWithoutCommitKeepsTheCallersWork)
{
    Transaction outer(db());
    insere(1);
    {
        Transaction inner(db());
        insere(2);
    } // not committed: only its own row goes
    {
        Transaction inner(db());
        insere(3);
        inner.commit();
    }
    EXPECT_TRUE(db().inTransaction());
    outer.commit();
    EXPECT_EQ(ids(), QStringLiteral("1,3"));
}

TEST_P(TransactionTest, ACommitTheEngineRefusesReachesTheCallerAndWritesNothing)
{
    recusaNoCommit();
    Transaction t(db());
    insere(1);
    tdb().exec(QStringLiteral("INSERT INTO t_filho (id) VALUES (7)")); // accepted until the commit
    EXPECT_THROW(t.commit(), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(ids(), QString());
    // The connection is usable again.
    Transaction again(db());
    insere(2);
    again.commit();
    EXPECT_EQ(ids(), QStringLiteral("2"));
}

TEST_P(TransactionTest, AScopeUnwindingOverAFailedTransactionDoesNotThrowAgain)
{
    // On PostgreSQL a failed statement spoils the whole transaction; the scope's rollback while
    // the error unwinds must not throw a second time (that would end the process).
    EXPECT_THROW(
        {
            Transaction t(db());
            insere(1);
            insere(1); // key taken
        },
        DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(ids(), QString());
}

TEST_P(TransactionTest, AWriteTransactionWaitsForAnotherWorkstationsWriteInsteadOfFailing)
{
    // Another workstation holds the write lock for a moment; this one reads and then writes in a
    // transaction of its own. It must wait for the lock, not fail with "database is locked".
    const QString nome = tdb().connectionName() + QStringLiteral("_outra");
    const server::ConnectionSpec spec = tdb().spec();
    std::atomic<bool> travado{false};
    std::atomic<bool> liberar{false};
    QString erroOutra;
    std::thread outra([&] {
        try {
            server::openConnection(spec, nome);
            {
                Database b(nome);
                b.adoptHandle(nome);
                Transaction t(b);
                insere(100, &b);
                travado = true;
                while (!liberar)
                    QThread::msleep(5);
                QThread::msleep(300); // still holding the lock while the other asks for it
                t.commit();
                b.releaseHandle();
            }
        } catch (const Error& e) {
            erroOutra = e.message();
            travado = true;
        }
        server::closeConnection(nome);
    });
    while (!travado)
        QThread::msleep(5);
    liberar = true;
    QString erro;
    try {
        Transaction t(db());
        ids(); // reads first ...
        insere(1); // ... then writes
        t.commit();
    } catch (const Error& e) {
        erro = e.message();
    }
    outra.join();
    EXPECT_TRUE(erroOutra.isEmpty()) << qPrintable(erroOutra);
    EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
    EXPECT_EQ(ids(), QStringLiteral("1,100"));
}

KARVO_INSTANTIATE_ENGINES(TransactionTest);
