/*
 * Brings database variants into the typed slot, converts the slot to what a caller asks for, and
 * hands it back as a variant. Each conversion switches on kind(), which is the index of the
 * alternative held in m_data, so the Kind enum and the variant must list their types in the same
 * order. Text goes through the regional functions in both directions; a conversion that makes no
 * sense throws ConversionError instead of returning a substitute.
 */
#include "db/value.h"

#include "db/errors.h"
#include "db/regional.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace karvo {

namespace {

// SQLite keeps dates as ISO text; such text comes back as a date.
QDateTime isoDateTime(const QString& s)
{
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,6})?)?)?$"));
    // The lengths are those of the pattern: 10 for a bare date, 26 for a date with time and six
    // decimals. The pattern checks only digits, so "2024-02-30" passes here and fails as a date
    // below.
    if (s.size() < 10 || s.size() > 26 || !re.match(s).hasMatch())
        return {};
    QString t = s;
    t.replace(QChar(u'T'), QChar(u' '));
    if (t.size() == 10)
        return QDate::fromString(t, Qt::ISODate).startOfDay();
    // Cutting at 19 characters drops fractions of a second. Text without seconds has only 16,
    // fails this pattern and is read by the shorter one.
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    return dt;
}

} // namespace

Value Value::fromVariant(const QVariant& v)
{
    // A variant without a value becomes Null, not Unset, so toNumber() on it throws instead of
    // giving 0.
    if (!v.isValid() || v.isNull())
        return Value::null();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        // Whole numbers are held as doubles, which are exact up to 2^53 in magnitude.
        return Value(v.toDouble());
    case QMetaType::Bool:
        return Value(v.toBool() ? 1.0 : 0.0);
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QDate:
        return Value(v.toDate().startOfDay());
    case QMetaType::QByteArray:
        return Value(v.toByteArray());
    case QMetaType::QString: {
        const QString s = v.toString();
        // The decision rests on the content alone: text in the ISO form becomes a date-time
        // whatever column it came from, and all other text stays as it is.
        const QDateTime dt = isoDateTime(s);
        if (dt.isValid())
            return Value(dt);
        return Value(s);
    }
    default:
        // Types not listed above become a number when they can be converted to one, otherwise
        // text.
        if (v.canConvert<double>() && v.typeId() != QMetaType::QString)
            return Value(v.toDouble());
        return Value(v.toString());
    }
}

ConversionError Value::notANumber(const QString& text)
{
    return ConversionError(
        QCoreApplication::translate("karvo::Value", "'%1' não é um valor numérico válido").arg(text));
}

double Value::toNumber() const
{
    switch (kind()) {
    case Kind::Unset:
        return 0;
    case Kind::Null:
        throw ConversionError(
            QCoreApplication::translate("karvo::Value", "Valor nulo não pode ser convertido em número"));
    case Kind::Number:
        return std::get<double>(m_data);
    case Kind::Text: {
        const QString& s = std::get<QString>(m_data);
        bool ok = false;
        // Regional reading: with a decimal comma, "12,5" gives 12.5.
        const double d = regional::parseNumber(s, &ok);
        if (!ok)
            throw notANumber(s);
        return d;
    }
    case Kind::DateTime:
        throw ConversionError(QCoreApplication::translate("karvo::Value", "Data não pode ser convertida em número"));
    case Kind::Bytes:
        throw ConversionError(
            QCoreApplication::translate("karvo::Value", "Conteúdo binário não pode ser convertido em número"));
    }
    return 0;
}

qint64 Value::toInteger() const
{
    // Truncation drops the fraction on either side of zero: 2.7 gives 2 and -2.7 gives -2. The
    // errors of toNumber() pass through.
    return qint64(std::trunc(toNumber()));
}

QString Value::toText() const
{
    switch (kind()) {
    case Kind::Unset:
    case Kind::Null:
        return {};
    case Kind::Number:
        return regional::formatNumber(std::get<double>(m_data));
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::DateTime:
        return regional::formatDateTime(std::get<QDateTime>(m_data));
    case Kind::Bytes:
        return QString::fromUtf8(std::get<QByteArray>(m_data));
    }
    return {};
}

QDateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::DateTime:
        return std::get<QDateTime>(m_data);
    case Kind::Text: {
        bool ok = false;
        const QString& s = std::get<QString>(m_data);
        // The day/month/year forms come first; ISO text is tried only when none of them fits.
        QDateTime dt = regional::parseDateTime(s, &ok);
        if (!ok)
            dt = isoDateTime(s);
        if (!dt.isValid())
            throw ConversionError(QCoreApplication::translate("karvo::Value", "'%1' não é uma data válida").arg(s));
        return dt;
    }
    // Unset gives an invalid date-time without an error, while null falls to the default branch
    // and throws.
    case Kind::Unset:
        return {};
    default:
        throw ConversionError(QCoreApplication::translate("karvo::Value", "'%1' não é uma data válida").arg(toText()));
    }
}

QByteArray Value::toBytes() const
{
    if (kind() == Kind::Bytes)
        return std::get<QByteArray>(m_data);
    // Kinds other than bytes give the UTF-8 of their display text, so a number carries the
    // regional separator; unset and null give no bytes.
    return toText().toUtf8();
}

bool Value::toBool() const
{
    if (isEmpty())
        return false;
    // Text is compared, not converted, so unreadable text is false instead of an error. It also
    // means that the text "2" is false while the number 2 is true.
    if (isText()) {
        const QString s = std::get<QString>(m_data).trimmed();
        return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return toNumber() != 0;
}

QVariant Value::toVariant() const
{
    switch (kind()) {
    case Kind::Unset:
        return {};
    // Null and unset both leave as an invalid variant; fromVariant would bring either back as
    // Null.
    case Kind::Null:
        return {};
    case Kind::Number:
        return std::get<double>(m_data);
    case Kind::Text:
        return std::get<QString>(m_data);
    case Kind::DateTime:
        return std::get<QDateTime>(m_data);
    case Kind::Bytes:
        return std::get<QByteArray>(m_data);
    }
    return {};
}

} // namespace karvo
