// Statements: named parameters become typed positional ones, and what is quoted or commented is
// never taken for a parameter.

#include "db/errors.h"
#include "db/query.h"

#include <gtest/gtest.h>

using namespace karvo;

// Gives statement texts and parameter lists straight to Query::bindStatement and compares the text
// and values that come back. No statement is run, so no database is needed. The dialect passed in
// decides whether a position is a bare mark or carries a CAST.
TEST(StatementBinding, NamedParametersBecomeTypedPositions)
{
    ParamList p;
    p.set(QStringLiteral("lote"), Value(12.0));
    p.set(QStringLiteral("nome"), Value(QStringLiteral("x")));
    p.set(QStringLiteral("data"), Value(QDateTime(QDate(2026, 12, 15), QTime(0, 0))));
    const QString sql = QStringLiteral("select * from t where a = :lote and b = :NOME and c = :data and d = :lote");

    const BoundStatement lite = Query::bindStatement(sql, p, Dialect::SQLite);
    EXPECT_EQ(lite.sql, QStringLiteral("select * from t where a = ? and b = ? and c = ? and d = ?"));
    // Three parameters fill four positions because :lote occurs twice and is bound each time;
    // :NOME finds nome despite its case.
    ASSERT_EQ(lite.values.size(), 4);
    EXPECT_EQ(lite.values.at(3), Value(12.0));

    // PostgreSQL would infer an integer from context and round; numbers and dates carry a type.
    const BoundStatement pg = Query::bindStatement(sql, p, Dialect::PostgreSQL);
    EXPECT_EQ(pg.sql,
              QStringLiteral("select * from t where a = CAST(? AS NUMERIC) and b = ? and c = "
                             "CAST(? AS TIMESTAMP) and d = CAST(? AS NUMERIC)"));
}

TEST(StatementBinding, QuotesCommentsAndCastsAreLeftAlone)
{
    ParamList p;
    p.set(QStringLiteral("x"), Value(1.0));
    // Only the last :x is a parameter. The list holds no other name, so taking :nao or :linha for
    // one would throw. The \n ends the line comment, which would otherwise swallow the where
    // clause.
    const QString sql
        = QStringLiteral("select ':nao', \"a:b\", c::text /* :comentario */ -- :linha\n from t where x = :x");
    const BoundStatement b = Query::bindStatement(sql, p, Dialect::SQLite);
    EXPECT_EQ(b.values.size(), 1);
    EXPECT_TRUE(b.sql.endsWith(QStringLiteral("where x = ?")));
    EXPECT_TRUE(b.sql.contains(QStringLiteral("':nao'")));
    EXPECT_TRUE(b.sql.contains(QStringLiteral("c::text")));
}

TEST(StatementBinding, MissingParameterIsAnError)
{
    ParamList p;
    EXPECT_THROW(Query::bindStatement(QStringLiteral("select :faltando"), p, Dialect::SQLite), DbError);
}

TEST(StatementBinding, ANameAnsweredOnceWhateverItsCaseAndHowTheListWasBuilt)
{
    ParamList p;
    p.set(QStringLiteral("Lote"), Value(1.0));
    p.set(QStringLiteral("LOTE"), Value(2.0)); // the same parameter, given a new value
    p.append(Param{QStringLiteral("lote"), Value(3.0), ParamType::Number}); // a copy kept, not looked up
    p.set(QStringLiteral("x"), Value(4.0));
    // The two set calls share one item, append adds a second and x is the third. The lookup must
    // still answer 2.0, not the appended 3.0.
    ASSERT_EQ(p.items().size(), 3);
    // Binding from a copy checks that lookup by name survives copying the list.
    const ParamList copia = p;
    const BoundStatement b = Query::bindStatement(QStringLiteral("select :lote, :X"), copia, Dialect::SQLite);
    ASSERT_EQ(b.values.size(), 2);
    EXPECT_EQ(b.values.at(0), Value(2.0));
    EXPECT_EQ(b.values.at(1), Value(4.0));
    // Clearing must empty the lookup by name as well as the items.
    p.clear();
    EXPECT_EQ(p.find(QStringLiteral("lote")), nullptr);
    EXPECT_THROW(Query::bindStatement(QStringLiteral("select :lote"), p, Dialect::SQLite), DbError);
}
