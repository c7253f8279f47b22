#pragma once
// The value slot: a dynamically typed value that is unset, null, a number, a text, a date-time or
// raw bytes. Query fields, statement parameters, the common value lookup and parsed import lines
// use it. Reading it as a number gives 0 for unset, fails for null, and reads text in the
// workstation's regional format.

#include "db/errors.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <variant>

namespace karvo {

class Value {
public:
    enum class Kind { Unset, Null, Number, Text, DateTime, Bytes };

    // The error of a text that cannot be read as a number.
    static ConversionError notANumber(const QString& text);

    Value() = default; // unset
    Value(double v) : m_data(v) {}
    Value(int v) : m_data(double(v)) {}
    Value(qint64 v) : m_data(double(v)) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char16_t* v) : m_data(QString::fromUtf16(v)) {}
    Value(const QDateTime& v) : m_data(v) {}
    Value(const QDate& v) : m_data(v.startOfDay()) {}
    Value(const QByteArray& v) : m_data(v) {}

    static Value null()
    {
        Value v;
        v.m_data = NullTag{};
        return v;
    }
    static Value fromVariant(const QVariant& v);

    Kind kind() const { return Kind(m_data.index()); }
    bool isUnset() const { return kind() == Kind::Unset; }
    bool isNull() const { return kind() == Kind::Null; }
    // Unset or null: "no value" for the purposes of a statement parameter or a display.
    bool isEmpty() const { return isUnset() || isNull(); }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isDateTime() const { return kind() == Kind::DateTime; }

    // 0 for unset; ConversionError for null or unreadable text.
    double toNumber() const;
    // A number column read where null (or no value) stands for a default, mostly 0.
    double toNumberOr(double fallback) const { return isEmpty() ? fallback : toNumber(); }
    // Truncated toward zero, as the module turns a number into a whole number.
    qint64 toInteger() const;
    // Unset and null read as empty text; numbers in the plain regional form.
    QString toText() const;
    // ConversionError when it is not a date or a text in the regional date format.
    QDateTime toDateTime() const;
    QByteArray toBytes() const;
    // Number 0/1 or text "0"/"1"; null and unset are false.
    bool toBool() const;
    QVariant toVariant() const;

    // Same kind and same content (numbers compared exactly).
    bool operator==(const Value& other) const { return m_data == other.m_data; }
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    struct UnsetTag {
        bool operator==(const UnsetTag&) const { return true; }
    };
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    std::variant<UnsetTag, NullTag, double, QString, QDateTime, QByteArray> m_data;
};

} // namespace karvo
