#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

// Number display formats written as "positive;negative;zero" sections, e.g. "#,0.00;-#,0.00"
// (thousands separators, two decimals, a leading minus), "#,0.00;#,0.00" (negatives shown without
// sign) or "0.00 %" (the "%" is literal: the value is already a percentage). "0" is a digit that
// always prints, "#" one that prints when significant, "," anywhere in the integer digits turns on
// thousands separators, "." is the decimal point; any other character is copied. The separators
// come from the locale. A negative section prints the absolute value with its own literals; with a
// single section negatives get a leading minus. A value that rounds to zero uses the zero section
// when there is one, else the first. Null prints nothing; an empty format prints the value as text.
class DisplayFormat {
public:
    static QString format(
        const QVariant &value, const QString &pattern, const QLocale &locale = brasileiro());
    // pt_BR, whatever the system's locale.
    static QLocale brasileiro();
};
