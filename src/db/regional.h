#pragma once
// The workstation's regional number and date format (decimal comma and day/month/year in the
// Portuguese setting the module is written for). Everything reads QLocale() so that a host or a
// test can set the regional settings once with QLocale::setDefault.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace karvo::regional {

QLocale locale();
QChar decimalSeparator();
QChar groupSeparator();

// Plain decimal form, no thousands separators, shortest exact digits: 12.5 -> "12,5", 40 -> "40".
QString formatNumber(double value);
// Fixed decimals, optionally with thousands separators: 1234.5, 2, true -> "1.234,50".
QString formatFixed(double value, int decimals, bool thousands);
// Format of the "##,###,##0.00" display masks.
QString formatWeight(double value);
// Reads a number typed in the regional format; thousands separators are accepted in their places.
double parseNumber(const QString& text, bool* ok);
// Reads a number written plainly: digits, an optional sign and decimal separator, no thousands
// separator (1.001 is not a number here, never 1001). Blanks around it do not count.
double parsePlainNumber(const QString& text, bool* ok);

// The module's short date format.
inline constexpr const char* kShortDate = "dd/MM/yyyy";
QString formatDate(const QDate& date);
// Short date, with the time only when it is not midnight.
QString formatDateTime(const QDateTime& dt);
QDateTime parseDateTime(const QString& text, bool* ok);

} // namespace karvo::regional
