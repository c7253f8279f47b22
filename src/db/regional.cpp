/*
 * Turns numbers and dates into the text the operator sees and back again. The number functions go
 * through locale(), which takes the application's default at each call, so a changed default
 * counts at once; the date patterns are fixed and do not follow it. Text that cannot be read gives
 * 0 or an invalid date-time, so a caller that must tell a typed 0 from bad input has to pass ok.
 */
#include "db/regional.h"

#include <QRegularExpression>

#include <cmath>

namespace karvo::regional {

QLocale locale()
{
    return QLocale();
}

QChar decimalSeparator()
{
    // Only the first character of the locale's separator is used; the dot stands in when the
    // locale gives none.
    const QString s = locale().decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.at(0);
}

QChar groupSeparator()
{
    const QString s = locale().groupSeparator();
    return s.isEmpty() ? QChar(u',') : s.at(0);
}

QString formatNumber(double value)
{
    QLocale l = locale();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    if (value == 0)
        value = 0; // no "-0"
    return l.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString formatFixed(double value, int decimals, bool thousands)
{
    QLocale l = locale();
    l.setNumberOptions(thousands ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    if (value == 0)
        value = 0;
    return l.toString(value, 'f', decimals);
}

QString formatWeight(double value)
{
    return formatFixed(value, 2, true);
}

double parseNumber(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    bool good = false;
    double v = 0;
    if (!t.isEmpty()) {
        QLocale l = locale();
        // The mask comes out as no options at all, so grouped text is accepted: with a decimal
        // comma, "1.234,5" gives 1234.5.
        l.setNumberOptions(QLocale::RejectTrailingZeroesAfterDot & QLocale::NumberOptions());
        v = l.toDouble(t, &good);
        if (!good) {
            // Plain digits with the decimal separator and no grouping are always accepted.
            QString plain = t;
            plain.replace(decimalSeparator(), QChar(u'.'));
            static const QRegularExpression re(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
            if (re.match(plain).hasMatch()) {
                v = plain.toDouble(&good);
            }
        }
    }
    // An infinity can come out of a successful parse, yet it is not reported as ok.
    if (ok)
        *ok = good && std::isfinite(v);
    return good ? v : 0;
}

double parsePlainNumber(const QString& text, bool* ok)
{
    QString plain = text.trimmed();
    // Once a decimal comma is a dot, "1,001" and "1.001" look the same, so the group separator is
    // searched for in the text as typed, not in this copy.
    plain.replace(decimalSeparator(), QChar(u'.'));
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
    bool good = false;
    double v = 0;
    // The group separator of the regional format is a dot: a plain number has none, so only the
    // decimal separator (turned into a dot above) may stand between digits.
    if (!text.contains(groupSeparator()) && re.match(plain).hasMatch())
        v = plain.toDouble(&good);
    if (ok)
        *ok = good && std::isfinite(v);
    return good ? v : 0;
}

QString formatDate(const QDate& date)
{
    return date.toString(QString::fromLatin1(kShortDate));
}

QString formatDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // Midnight is left out of the text; parseDateTime gives a date without a time its start of
    // day, so such a value survives the round trip.
    if (dt.time() == QTime(0, 0))
        return formatDate(dt.date());
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QDateTime parseDateTime(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    static const QStringList formats = {
        QStringLiteral("dd/MM/yyyy HH:mm:ss"),
        QStringLiteral("dd/MM/yyyy HH:mm"),
        QStringLiteral("d/M/yyyy H:m:s"),
        QStringLiteral("d/M/yyyy H:m"),
        QStringLiteral("dd/MM/yyyy"),
        QStringLiteral("d/M/yyyy"),
        QStringLiteral("dd/MM/yy"),
    };
    // The first pattern that fits wins, so the four-digit years are tried before the two-digit
    // one.
    for (const QString& f : formats) {
        QDateTime dt = QDateTime::fromString(t, f);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(t, f);
            if (d.isValid())
                dt = d.startOfDay();
        }
        if (dt.isValid()) {
            // Two-digit years are read in the 1900s: 49 becomes 1949 and moves to 2049, while 50
            // stays 1950.
            if (f.endsWith(QLatin1String("yy")) && !f.endsWith(QLatin1String("yyyy")) && dt.date().year() < 1950)
                dt = dt.addYears(100);
            if (ok)
                *ok = true;
            return dt;
        }
    }
    if (ok)
        *ok = false;
    return {};
}

} // namespace karvo::regional
