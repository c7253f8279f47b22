// Rewriting a list statement at its markers: the ordering replaced, the filter's place found,
// column names quoted so that a name can never end the identifier.

#include "db/sql_text.h"

#include <gtest/gtest.h>

using namespace karvo;

namespace {

TEST(SqlText, OrderingIsReplacedFromTheLastMarkerOn)
{
    const QString where = QLatin1String(sql::kWhereMarker);
    const QString order = QLatin1String(sql::kOrderByMarker);
    struct Case {
        QStringList lines, expected;
    } cases[] = {
        // No ordering yet: marker and clause appended.
        {{QStringLiteral("SELECT * FROM T"), where},
         {QStringLiteral("SELECT * FROM T"), where, order, QStringLiteral("ORDER BY \"NOME\"")}},
        // An ordering after a filter: only the ordering goes.
        {{QStringLiteral("SELECT * FROM T"), where, QStringLiteral("WHERE ID = 1"), order,
          QStringLiteral("ORDER BY \"ID\"")},
         {QStringLiteral("SELECT * FROM T"), where, QStringLiteral("WHERE ID = 1"), order,
          QStringLiteral("ORDER BY \"NOME\"")}},
        // A marker inside the caller's own statement is not the list's: the last one is.
        {{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1 ") + order, QStringLiteral(")"), order,
          QStringLiteral("ORDER BY \"ID\"")},
         {QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT 1 ") + order, QStringLiteral(")"), order,
          QStringLiteral("ORDER BY \"NOME\"")}},
    };
    for (Case& c : cases) {
        sql::replaceOrderBy(c.lines, QStringLiteral("NOME"));
        EXPECT_EQ(c.lines, c.expected);
    }
}

TEST(SqlText, SplitKeepsTheHeadAndTheOrdering)
{
    const QString where = QLatin1String(sql::kWhereMarker);
    const QString order = QLatin1String(sql::kOrderByMarker);
    const sql::StatementParts p = sql::splitAtMarkers(
        {QStringLiteral("SELECT * FROM T"), where, QStringLiteral("WHERE A = 1"), order, QStringLiteral("ORDER BY A")});
    EXPECT_EQ(p.head, QStringList{QStringLiteral("SELECT * FROM T")});
    EXPECT_EQ(p.order, (QStringList{order, QStringLiteral("ORDER BY A")}));
    const sql::StatementParts bare = sql::splitAtMarkers({QStringLiteral("SELECT * FROM T")});
    EXPECT_EQ(bare.head, QStringList{QStringLiteral("SELECT * FROM T")});
    EXPECT_TRUE(bare.order.isEmpty());
}

TEST(SqlText, QuotedIdentifierDoublesInnerQuotes)
{
    EXPECT_EQ(sql::quotedIdentifier(QStringLiteral("Número")), QStringLiteral("\"Número\""));
    EXPECT_EQ(sql::quotedIdentifier(QStringLiteral("a\" OR 1=1 --")), QStringLiteral("\"a\"\" OR 1=1 --\""));
}

} // namespace
