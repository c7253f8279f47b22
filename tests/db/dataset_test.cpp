// Datasets on both engines: reading typed values, editing with cached updates applied through an
// update object inside a transaction, failure and rollback, old values, and the events screens
// hook.

#include "db/errors.h"
#include "db/query.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::TableTest;

namespace {

// Exercises Query as an editable dataset against a small table created for the purpose. SetUp
// fills three rows, openItems() opens them with cached updates and the SQL that writes them back,
// and names() reads the table through a second query, so a test can tell what is cached from what
// is stored. An edit goes through edit() or append(), setValue() and post(), then applyUpdates()
// inside a Transaction, its commit, and last commitUpdates(). The remaining tests cover column
// kinds, read errors, nested transactions and event handlers.
class DatasetTest : public TableTest {
protected:
    QStringList tables() const override
    {
        return {QStringLiteral("CREATE TABLE t_item (id NUMERIC PRIMARY KEY, nome VARCHAR(40) NOT NULL, "
                               "peso NUMERIC, data TIMESTAMP)")};
    }

    void SetUp() override
    {
        TableTest::SetUp();
        if (HasFatalFailure())
            return;
        // Weights come out as 100.25, 200.5 and 300.75, which binary floating point holds exactly,
        // so tests can compare them without a tolerance.
        for (int i = 1; i <= 3; ++i) {
            Query q(db());
            q.add(QStringLiteral("INSERT INTO t_item (id, nome, peso, data) VALUES (:id, :nome, :peso, :data)"));
            q.bindNumber(QStringLiteral("id"), i);
            q.bindText(QStringLiteral("nome"), QStringLiteral("item %1").arg(i));
            q.bindNumber(QStringLiteral("peso"), 100.25 * i);
            q.bindDateTime(QStringLiteral("data"), QDateTime(QDate(2026, 12, 15), QTime(6, 30)));
            q.execSql();
        }
    }

    std::unique_ptr<Query> openItems()
    {
        auto q = std::make_unique<Query>(db());
        q->setSql(
            QStringList{QStringLiteral("SELECT id, nome, peso, data FROM t_item"), QStringLiteral("ORDER BY id")});
        q->setCachedUpdates(true);
        auto upd = std::make_shared<UpdateSql>();
        // The key is written from :id but searched by :OLD_id, the value before the edit. With :id
        // in the WHERE clause, a row whose key changed from 2 to 20 would not be found.
        upd->modifySql = {QStringLiteral("UPDATE t_item SET id = :id, nome = :nome, peso = :peso"),
                          QStringLiteral(" WHERE id = :OLD_id")};
        upd->insertSql = {QStringLiteral("INSERT INTO t_item (id, nome, peso) VALUES (:id, :nome, :peso)")};
        upd->deleteSql = {QStringLiteral("DELETE FROM t_item WHERE id = :OLD_id")};
        q->setUpdateSql(upd);
        q->open();
        return q;
    }

    // Joins the stored names in key order. Changes still cached in another Query do not show here.
    QString names()
    {
        Query q(db());
        q.add(QStringLiteral("SELECT nome FROM t_item ORDER BY id"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toText();
        return out.join(QStringLiteral(","));
    }
};

TEST_P(DatasetTest, ReadsNumbersTextsAndDates)
{
    auto q = openItems();
    ASSERT_EQ(q->recordCount(), 3);
    // Column names are found whatever their case: the table declares peso and nome, and the test
    // asks for PESO and NOME.
    EXPECT_EQ(q->field(QStringLiteral("PESO")).kind, FieldKind::Number);
    EXPECT_EQ(q->field(QStringLiteral("data")).kind, FieldKind::DateTime);
    q->moveTo(1);
    EXPECT_DOUBLE_EQ(q->value(QStringLiteral("peso")).toNumber(), 200.5);
    EXPECT_EQ(q->value(QStringLiteral("NOME")).toText(), QStringLiteral("item 2"));
    EXPECT_EQ(q->value(QStringLiteral("data")).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(6, 30)));
}

TEST_P(DatasetTest, AnErrorWhileReadingTheRowsIsRaisedNotTakenForTheEnd)
{
    // The third row overflows while the statement steps (SQLite) or when it runs (PostgreSQL).
    tdb().exec(QStringLiteral("CREATE TABLE t_passo (id NUMERIC, v BIGINT)"));
    tdb().exec(QStringLiteral("INSERT INTO t_passo VALUES (1, 5)"));
    tdb().exec(QStringLiteral("INSERT INTO t_passo VALUES (2, -7)"));
    // The lowest 64-bit integer has no positive counterpart, so abs() fails on this row while the
    // two before it are fine.
    tdb().exec(QStringLiteral("INSERT INTO t_passo VALUES (3, -9223372036854775808)"));
    const QString engineText = isPg() ? QStringLiteral("bigint out of range") : QStringLiteral("integer overflow");
    for (const bool onDemand : {false, true}) {
        SCOPED_TRACE(onDemand ? "fetched on demand" : "fetched at once");
        Query q(db());
        q.setFetchOnDemand(onDemand);
        q.add(QStringLiteral("SELECT id, abs(v) AS v FROM t_passo"));
        QString message;
        try {
            q.open();
            // Fetching on demand may not have reached the third row when open() returns; going to
            // the last row forces the rest to be read and the error to appear.
            q.last();
        } catch (const DbError& e) {
            // If nothing is thrown the message stays empty and the check below fails, so rows
            // silently cut short are noticed too.
            message = e.message();
        }
        EXPECT_TRUE(message.contains(engineText)) << message.toStdString();
        // Only a fetch at once is sure to fail inside open() on both engines, so only then must
        // the query be left closed.
        if (!onDemand) {
            EXPECT_FALSE(q.isActive());
        }
    }
}

TEST_P(DatasetTest, AnEmptyResultStillKnowsItsDateAndNumberColumns)
{
    Query q(db());
    q.add(QStringLiteral("SELECT id, nome, peso, data FROM t_item WHERE 1 = 0"));
    q.open();
    ASSERT_TRUE(q.isEmpty());
    // With no row to look at, the kinds can come only from the column types, not from the values.
    EXPECT_EQ(q.field(QStringLiteral("data")).kind, FieldKind::DateTime);
    EXPECT_EQ(q.field(QStringLiteral("peso")).kind, FieldKind::Number);
    EXPECT_EQ(q.field(QStringLiteral("nome")).kind, FieldKind::Text);
}

TEST_P(DatasetTest, ANestedTransactionThatFailsUndoesOnlyItsOwnWork)
{
    {
        Transaction outer(db());
        tdb().exec(QStringLiteral("INSERT INTO t_item (id, nome) VALUES (10, 'antes')"));
        try {
            // The repeated key throws before any commit, so inner is destroyed while the exception
            // unwinds and takes row 11 with it, although that insert had succeeded.
            Transaction inner(db());
            tdb().exec(QStringLiteral("INSERT INTO t_item (id, nome) VALUES (11, 'desfeito')"));
            tdb().exec(QStringLiteral("INSERT INTO t_item (id, nome) VALUES (11, 'repetido')")); // key taken
        } catch (const DbError&) {
        }
        EXPECT_TRUE(db().inTransaction());
        // PostgreSQL refuses further statements after an error until there is a rollback, so this
        // insert also shows that the inner one really went back to its own starting point, leaving
        // outer usable.
        tdb().exec(QStringLiteral("INSERT INTO t_item (id, nome) VALUES (12, 'depois')"));
        outer.commit();
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(names(), QStringLiteral("item 1,item 2,item 3,antes,depois"));
}

TEST_P(DatasetTest, NumberParameterStaysExactInArithmetic)
{
    Query q(db());
    q.add(QStringLiteral("SELECT :peso - 1 AS r, :peso * 2 AS d"));
    // Bound once for both uses. Beside the integer literals PostgreSQL would take an untyped
    // parameter for an integer, which 245.3 is not; the number has to arrive with its type.
    q.bindNumber(QStringLiteral("peso"), 245.3);
    q.open();
    EXPECT_NEAR(q.value(QStringLiteral("r")).toNumber(), 244.3, 1e-9);
    EXPECT_NEAR(q.value(QStringLiteral("d")).toNumber(), 490.6, 1e-9);
}

TEST_P(DatasetTest, CachedChangesReachTheTableOnlyWhenApplied)
{
    auto q = openItems();
    q->moveTo(0);
    q->edit();
    q->setValue(QStringLiteral("nome"), Value(QStringLiteral("primeiro")));
    q->post();
    // The new row goes to the end, so index 2 below is still item 3.
    q->append();
    q->setValue(QStringLiteral("id"), Value(4.0));
    q->setValue(QStringLiteral("nome"), Value(QStringLiteral("novo")));
    q->post();
    q->moveTo(2); // item 3
    q->remove();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(names(), QStringLiteral("item 1,item 2,item 3")); // nothing written yet

    {
        Transaction t(db());
        q->applyUpdates();
        t.commit();
    }
    // Called only after the transaction has committed: this is what makes the dataset forget its
    // pending changes, and they would be needed again if the commit failed.
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    EXPECT_EQ(names(), QStringLiteral("primeiro,item 2,novo"));
}

TEST_P(DatasetTest, RefusedApplyRollsBackEverythingAndKeepsTheChanges)
{
    auto q = openItems();
    q->moveTo(0);
    q->remove(); // a valid delete ...
    // The removal leaves the cursor on the row that moved up, item 2, so this edit is on a
    // different row from the delete.
    q->edit(); // ... then an update the table refuses (NOT NULL)
    q->setValue(QStringLiteral("nome"), Value::null());
    q->post();
    // The exception leaves the block before any commit, and the destruction of t undoes the delete
    // of item 1 that had already been sent.
    EXPECT_THROW(
        {
            Transaction t(db());
            q->applyUpdates();
        },
        DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(names(), QStringLiteral("item 1,item 2,item 3"));
    EXPECT_TRUE(q->updatesPending());

    // Brings back the deleted row and the overwritten name, from two cached rows to three again,
    // with the cursor then moved to check both.
    q->cancelUpdates();
    EXPECT_FALSE(q->updatesPending());
    ASSERT_EQ(q->recordCount(), 3);
    q->first();
    EXPECT_EQ(q->value(QStringLiteral("nome")).toText(), QStringLiteral("item 1"));
    q->next();
    EXPECT_EQ(q->value(QStringLiteral("nome")).toText(), QStringLiteral("item 2"));
}

TEST_P(DatasetTest, OldValuesFindTheRowWhoseKeyChanged)
{
    auto q = openItems();
    q->moveTo(1);
    q->edit();
    q->setValue(QStringLiteral("id"), Value(20.0));
    q->post();
    // After post() the old value is still the one in the table; it becomes 20 only once
    // commitUpdates() accepts the change.
    EXPECT_EQ(q->oldValue(QStringLiteral("id")), Value(2.0));
    EXPECT_EQ(q->value(QStringLiteral("id")), Value(20.0));
    {
        Transaction t(db());
        q->applyUpdates();
        t.commit();
    }
    q->commitUpdates();
    EXPECT_EQ(q->oldValue(QStringLiteral("id")), Value(20.0));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT nome FROM t_item WHERE id = 20")).toText(), QStringLiteral("item 2"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM t_item WHERE id = 2")).toNumber(), 0);
}

TEST_P(DatasetTest, EventsCancelSilentlyAndDeleteTheRowThatWasAskedFor)
{
    auto q = openItems();
    // Abort passes through to the caller, but the dataset must be as before: browsing, with no
    // half-made row added.
    q->beforeInsert = [](Query&) { throw Abort(); };
    EXPECT_THROW(q->append(), Abort);
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->recordCount(), 3);

    q->moveTo(0);
    q->edit();
    q->setValue(QStringLiteral("peso"), Value(1.0));
    q->beforePost = [](Query&) { throw Abort(); };
    EXPECT_THROW(q->post(), Abort);
    EXPECT_EQ(q->state(), Query::State::Edit); // the typed value stays for correction
    EXPECT_EQ(q->value(QStringLiteral("peso")), Value(1.0));
    // Leaves the edit without going through post(), so the beforePost handler still set does not
    // get in the way and the weight read from the table returns.
    q->cancel();
    EXPECT_DOUBLE_EQ(q->value(QStringLiteral("peso")).toNumber(), 100.25);

    // A handler that walks the whole list before a delete must not change which row goes.
    int scrolls = 0;
    q->afterScroll = [&](Query&) { ++scrolls; };
    // The walk leaves the cursor past the last row, so remove() has to hold on to the row it was
    // called on; otherwise item 2 would stay and another row would go.
    q->beforeDelete = [](Query& self) {
        for (self.first(); !self.eof(); self.next()) {}
    };
    q->moveTo(1);
    q->remove();
    // More than one scroll shows that the handler did walk the list; without it the test could
    // pass with the cursor never having moved.
    EXPECT_GT(scrolls, 1);
    q->first();
    EXPECT_EQ(q->value(QStringLiteral("nome")).toText(), QStringLiteral("item 1"));
    q->next();
    EXPECT_EQ(q->value(QStringLiteral("nome")).toText(), QStringLiteral("item 3"));
}

TEST_P(DatasetTest, EditingAnUnchangedRowDoesNotCountAsAChange)
{
    auto q = openItems();
    q->edit();
    q->setValue(QStringLiteral("nome"), Value(QStringLiteral("outro")));
    EXPECT_TRUE(q->modifiedSinceEdit());
    q->setValue(QStringLiteral("nome"), Value(QStringLiteral("item 1")));
    // The comparison is with the values at the start of the edit, not a mark set by setValue():
    // typing the first name back clears it, and post() then leaves nothing to apply.
    EXPECT_FALSE(q->modifiedSinceEdit());
    q->post();
    EXPECT_FALSE(q->updatesPending());
}

KARVO_INSTANTIATE_ENGINES(DatasetTest);

} // namespace
