#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The text rules of the date edit, kept apart from the widget so that they can be checked
// without a window. `today` is a parameter everywhere so that the completions are testable.
namespace DateEditText {

// The date edit keeps its value as a day count: 0 is 30 December 1899.
inline constexpr double EmptyDate = -693594.0; // the day before 1 January of year 1

// The separator used throughout the program.
inline constexpr QChar Separator = u'/';

double dateNumber(const QDate &date); // EmptyDate for a null date
QDate dateFromNumber(double value); // a null date for EmptyDate or out-of-range values

// "dd/mm/yyyy", or "dd/mm/yy" without the century.
QString displayFormat(bool century, QChar sep = Separator);
// The edit mask: "00/00/0000" (or "00/00/00") followed by ";" and the blank character.
QString editMask(bool century, QChar blank, QChar sep = Separator);
// "00/00/0000" or "00/00/00": the text that stands for the empty date.
QString emptyText(bool century, QChar sep = Separator);

// Turns whatever was typed into "dd/mm/yyyy": only digits and separators count, missing day
// and month become "00", a missing year "0000", and a short year takes its leading digits from
// the current year (or from the year a century ago when it is above `overCentury`).
QString normalize(const QString &text, const QDate &today, int overCentury = 0, QChar sep = Separator);

// The parts of a normal form ("dd/mm/yyyy", or "dd/mm/yy" which gets today's century).
struct Parts {
    int day = 0;
    int month = 0;
    int year = 0;
};
Parts readParts(const QString &normal, const QDate &today);

bool isLeapYear(int year);
int daysInMonth(int year, int month); // month 1 to 12
bool isZero(const QString &normal); // none of the digits 1 to 9
bool isValid(const QString &normal, const QDate &today);

// The date of a normal form, or a null date when it is zero or invalid.
QDate parse(const QString &normal, const QDate &today);
// Normalises typed text and parses it.
QDate parseTyped(const QString &text, const QDate &today, int overCentury = 0, QChar sep = Separator);

// Fills what is missing from today and caps what overflows; the result is in the display format.
QString complete(const QString &normal, const QDate &today, bool century = true, QChar sep = Separator);

QString format(const QDate &date, bool century = true, QChar sep = Separator);

} // namespace DateEditText
