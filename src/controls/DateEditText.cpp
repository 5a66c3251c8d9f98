/*
 * Text and number rules of the date edit, with today passed in. Dates are kept as day counts from
 * Julian day 2415019 and read back only for years 1 to 9999. Typed text becomes "dd/mm/yyyy"
 * through normalize, and readParts, isValid and parse then read it. complete fills zero parts from
 * today and caps those that overflow, and format writes the display text.
 */
#include "DateEditText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DateEditText {

namespace {

// Example: 1 January 1900 is Julian day 2415021, so its number is 2.
constexpr qint64 dayZeroJulian = 2415019; // 30 December 1899

QString twoDigits(int n)
{
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

// Blanks inside the part are removed first. A part that still is not a number reads as 0, which
// the callers treat as missing.
int readNumber(const QString &text, qsizetype from, qsizetype length)
{
    QString part = text.mid(from, length);
    part.remove(u' ');
    bool ok = false;
    const int n = part.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

double dateNumber(const QDate &date)
{
    if (!date.isValid())
        return EmptyDate;
    return double(date.toJulianDay() - dayZeroJulian);
}

QDate dateFromNumber(double value)
{
    // EmptyDate is compared exactly. NaN and infinities also give a null date, and fractions are
    // floored, so 2.75 is 1 January 1900.
    if (value == EmptyDate || !std::isfinite(value))
        return {};
    const QDate date = QDate::fromJulianDay(dayZeroJulian + qint64(std::floor(value)));
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    return date;
}

QString displayFormat(bool century, QChar sep)
{
    return u"dd"_s + sep + u"mm"_s + sep + u"yy"_s + (century ? u"yy"_s : QString());
}

QString editMask(bool century, QChar blank, QChar sep)
{
    return u"00"_s + sep + u"00"_s + sep + u"00"_s + (century ? u"00"_s : QString()) + u';' + blank;
}

QString emptyText(bool century, QChar sep)
{
    return u"00"_s + sep + u"00"_s + sep + u"00"_s + (century ? u"00"_s : QString());
}

QString normalize(const QString &text, const QDate &today, int overCentury, QChar sep)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == sep)
            kept += c;
    }
    // The two extra separators make sure that at least three parts exist. For example, "15"
    // becomes "15//" and then "15/00/0000".
    kept += sep;
    kept += sep;
    const QStringList parts = kept.split(sep);

    // The last two digits are kept: "5" gives "05" and "123" gives "23".
    const QString day = (u"00"_s + parts.at(0)).right(2);
    const QString month = (u"00"_s + parts.at(1)).right(2);
    QString year = parts.at(2).isEmpty() ? u"0000"_s : parts.at(2);
    // With today in 2024 and overCentury 50, "97" is above 50 and takes "19" from 1924, giving
    // 1997, while "3" takes "202", giving 2023. With overCentury 0, "97" gives 2097.
    if (year.size() < 4) {
        int base = today.year();
        if (overCentury != 0 && year.size() < 3 && year.toInt() > overCentury)
            base -= 100;
        year = QString::number(base).left(4 - year.size()) + year;
    }
    return day + sep + month + sep + year;
}

Parts readParts(const QString &normal, const QDate &today)
{
    Parts p;
    p.day = readNumber(normal, 0, 2);
    p.month = readNumber(normal, 3, 2);
    p.year = readNumber(normal, 6, 4);
    // Eight characters is the "dd/mm/yy" form. For example, "05/03/24" read in 2025 gets 2000
    // added and becomes 2024.
    if (normal.size() == 8)
        p.year += today.year() / 100 * 100;
    return p;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int lengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month == 2 && isLeapYear(year))
        return 29;
    // The clamp keeps the index inside the table for months 0 or 13.
    return lengths[std::clamp(month, 1, 12) - 1];
}

bool isZero(const QString &normal)
{
    return std::none_of(normal.cbegin(), normal.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

bool isValid(const QString &normal, const QDate &today)
{
    const Parts p = readParts(normal, today);
    // The month is checked before it reaches daysInMonth, and year 0 is refused.
    return p.day != 0 && p.month >= 1 && p.month <= 12 && p.day <= daysInMonth(p.year, p.month)
        && p.year != 0;
}

QDate parse(const QString &normal, const QDate &today)
{
    if (isZero(normal) || !isValid(normal, today))
        return {};
    const Parts p = readParts(normal, today);
    return QDate(p.year, p.month, p.day);
}

QDate parseTyped(const QString &text, const QDate &today, int overCentury, QChar sep)
{
    return parse(normalize(text, today, overCentury, sep), today);
}

// Example with today 31 March 2025: "00/00/0000" gives 31/03/2025, "31/02/2025" is capped to
// 28/02/2025, and month 13 becomes 12.
QString complete(const QString &normal, const QDate &today, bool century, QChar sep)
{
    Parts p = readParts(normal, today);
    if (p.year == 0)
        p.year = today.year();
    if (p.month == 0)
        p.month = today.month();
    p.month = std::min(p.month, 12);
    if (p.day == 0)
        p.day = today.day();
    // Today's day can itself be past the end of a shorter month.
    p.day = std::min(p.day, daysInMonth(p.year, p.month));
    return format(QDate(p.year, p.month, p.day), century, sep);
}

QString format(const QDate &date, bool century, QChar sep)
{
    if (!date.isValid())
        return {};
    const QString year
        = century ? u"%1"_s.arg(date.year(), 4, 10, QChar(u'0')) : twoDigits(date.year() % 100);
    return twoDigits(date.day()) + sep + twoDigits(date.month()) + sep + year;
}

} // namespace DateEditText
