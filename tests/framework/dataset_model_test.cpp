// The grid's item model over a dataset: formatted display, edits that land in the record and are
// posted when the grid leaves the row, and bad input refused with a message.

#include "db/errors.h"
#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/messages.h"
#include "operator_answers.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QTableView>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::OperatorAnswers;
using karvo::test::TableTest;

namespace {

class DatasetModelTest : public TableTest, protected OperatorAnswers {
protected:
    QStringList tables() const override
    {
        return {QStringLiteral("CREATE TABLE t_peso (id NUMERIC PRIMARY KEY, carcaca NUMERIC, peso NUMERIC)"),
                QStringLiteral("INSERT INTO t_peso VALUES (1, 7, 1234.5)"),
                QStringLiteral("INSERT INTO t_peso VALUES (2, 8, 0)")};
    }
};

TEST_P(DatasetModelTest, ShowsFormattedValuesAndPostsWhenTheRowChanges)
{
    Query q(db());
    q.add(QStringLiteral("SELECT id, carcaca, peso FROM t_peso ORDER BY id"));
    q.setCachedUpdates(true);
    auto upd = std::make_shared<UpdateSql>();
    upd->modifySql = {QStringLiteral("UPDATE t_peso SET peso = :peso WHERE id = :OLD_id")};
    q.setUpdateSql(upd);
    int posted = 0;
    q.afterPost = [&](Query& self) {
        ++posted;
        Transaction t(db());
        self.applyUpdates();
        t.commit();
        self.commitUpdates();
    };
    q.open();
    ui::DatasetModel m(&q);
    m.setColumns({{QStringLiteral("CARCACA"), QStringLiteral("Número"), true, true, QStringLiteral("000")},
                  {QStringLiteral("PESO"), QStringLiteral("Peso1"), false, true, QStringLiteral("##,###,##0.00")}});
    QTableView view;
    view.setModel(&m);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("007"));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("1.234,50"));
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);

    ASSERT_TRUE(m.setData(m.index(1, 1), QStringLiteral("245,3")));
    EXPECT_EQ(q.state(), Query::State::Edit);
    EXPECT_EQ(posted, 0);
    ASSERT_TRUE(m.setCurrentRow(0));
    EXPECT_EQ(posted, 1);
    EXPECT_DOUBLE_EQ(tdb().scalar(QStringLiteral("SELECT peso FROM t_peso WHERE id = 2")).toNumber(), 245.3);
}

TEST_P(DatasetModelTest, LettersInANumberCellAreRefusedWithAMessage)
{
    Query q(db());
    q.add(QStringLiteral("SELECT id, carcaca, peso FROM t_peso ORDER BY id"));
    q.setCachedUpdates(true);
    q.open();
    ui::DatasetModel m(&q);
    EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("12x")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("12x")));
    EXPECT_DOUBLE_EQ(q.value(QStringLiteral("peso")).toNumber(), 1234.5);
    EXPECT_FALSE(q.updatesPending());
}

TEST_P(DatasetModelTest, ARowThatFailsToReadIsReportedWhenTheGridAsksForIt)
{
    tdb().exec(QStringLiteral("CREATE TABLE t_passo (id NUMERIC, v BIGINT)"));
    tdb().exec(QStringLiteral("INSERT INTO t_passo VALUES (1, 5)"));
    tdb().exec(QStringLiteral("INSERT INTO t_passo VALUES (2, -9223372036854775808)"));
    Query q(db());
    q.setFetchOnDemand(true);
    q.add(QStringLiteral("SELECT id, abs(v) AS v FROM t_passo"));
    try {
        q.open(); // the server refuses the whole statement at once
    } catch (const DbError& e) {
        messages << e.message();
    }
    ui::DatasetModel m(&q);
    // SQLite reads the first row when the list opens and fails on the second one, which the grid
    // reads while laying itself out: nothing may be thrown into the event loop from there.
    EXPECT_EQ(m.rowCount(), q.isActive() ? 1 : 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages.first().contains(isPg() ? QStringLiteral("bigint out of range") : QStringLiteral("integer overflow")))
        << messages.first().toStdString();
}

KARVO_INSTANTIATE_ENGINES(DatasetModelTest);

} // namespace
