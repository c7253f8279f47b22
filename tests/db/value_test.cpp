// The value slot's conversions under the Portuguese regional settings the tests run with.

#include "db/errors.h"
#include "db/value.h"

#include <gtest/gtest.h>

using karvo::ConversionError;
using karvo::Value;

TEST(ValueSlot, ReadsAsNumber)
{
    struct Case {
        Value v;
        double expected;
    };
    const Case cases[] = {
        {Value(), 0}, // unset reads as 0
        {Value(12.5), 12.5},
        {Value(QStringLiteral("245,5")), 245.5}, // decimal comma
        {Value(QStringLiteral("1.234,56")), 1234.56},
        {Value(QStringLiteral(" 7 ")), 7},
        {Value(QStringLiteral("-3,25")), -3.25},
        {Value(QStringLiteral("007")), 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.v.toNumber(), c.expected) << c.v.toText().toStdString();
}

TEST(ValueSlot, RefusesWhatIsNoNumber)
{
    const Value cases[] = {Value::null(), Value(QStringLiteral("7A")), Value(QStringLiteral("1,245,50")),
                           Value(QStringLiteral("")), Value(QStringLiteral("245.5.1"))};
    for (const Value& v : cases)
        EXPECT_THROW(v.toNumber(), ConversionError) << v.toText().toStdString();
}

// Null and unset give the caller's default; any other value reads as toNumber reads it, so
// unreadable text is still refused rather than taken for the default.
TEST(ValueSlot, NumberWithDefaultForNull)
{
    struct Case {
        Value v;
        double fallback;
        double expected;
    };
    const Case cases[] = {
        {Value::null(), 0, 0}, {Value::null(), 1, 1},  {Value(), 5, 5},
        {Value(0.0), 1, 0},    {Value(12.5), 0, 12.5}, {Value(QStringLiteral("245,5")), 0, 245.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.v.toNumberOr(c.fallback), c.expected) << c.v.toText().toStdString();
    EXPECT_THROW(Value(QStringLiteral("7A")).toNumberOr(0), ConversionError);
}

TEST(ValueSlot, TextFormsAndWholeNumbers)
{
    EXPECT_EQ(Value(12.5).toText(), QStringLiteral("12,5"));
    EXPECT_EQ(Value(40.0).toText(), QStringLiteral("40"));
    EXPECT_EQ(Value(1234567.0).toText(), QStringLiteral("1234567")); // no thousands separators
    EXPECT_TRUE(Value::null().toText().isEmpty());
    EXPECT_TRUE(Value().toText().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("12,9")).toInteger(), 12);
    EXPECT_EQ(Value(-12.9).toInteger(), -12);
    EXPECT_EQ(Value(QDateTime(QDate(2026, 12, 15), QTime(0, 0))).toText(), QStringLiteral("15/12/2026"));
    EXPECT_EQ(Value(QDateTime(QDate(2026, 12, 15), QTime(8, 5, 3))).toText(), QStringLiteral("15/12/2026 08:05:03"));
}

TEST(ValueSlot, DatesFromTextAndFromTheEngines)
{
    EXPECT_EQ(Value(QStringLiteral("15/12/2026")).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    EXPECT_THROW(Value(QStringLiteral("31/02/2026")).toDateTime(), ConversionError);
    // SQLite hands dates back as ISO text: they come back as dates, other text stays text.
    EXPECT_TRUE(Value::fromVariant(QStringLiteral("2026-12-15 10:20:30")).isDateTime());
    EXPECT_TRUE(Value::fromVariant(QStringLiteral("2026-12-15")).isDateTime());
    EXPECT_TRUE(Value::fromVariant(QStringLiteral("LOTE 2026-12")).isText());
    EXPECT_TRUE(Value::fromVariant(QVariant()).isNull());
    EXPECT_TRUE(Value::fromVariant(QVariant(qlonglong(5))).isNumber());
}
