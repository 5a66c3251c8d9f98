/*
 * Formats a value by a pattern of up to three sections. splitSections cuts the pattern at
 * semicolons outside quotes. parseSection reads one section into the literals before and after its
 * digits, its digit counts and grouping. formatNumber renders a magnitude by those counts with the
 * locale's separators. format chooses the section by the value's sign and by whether it rounds to
 * zero, and adds a minus only when no negative section was chosen.
 */
#include "DisplayFormat.h"

#include <QStringList>
#include <cmath>

namespace {

struct Section {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool hasDigits = false;
};

QStringList splitSections(const QString &pattern)
{
    // The list starts with one empty section, so a pattern without ';' gives exactly one section
    // and an empty pattern gives one empty section.
    QStringList sections { QString() };
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            // Quote characters stay in the section text for parseSection to strip, and a ';'
            // between them stays literal.
            sections.last() += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            sections.last() += c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
        } else {
            sections.last() += c;
        }
    }
    return sections;
}

Section parseSection(const QString &text)
{
    Section section;
    bool inDecimals = false;
    bool afterDigits = false;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (section.hasDigits ? section.suffix : section.prefix) += c;
            continue;
        }
        const bool digit = c == QLatin1Char('0') || c == QLatin1Char('#');
        // A ',' or '.' counts as number syntax only until the digits end. E.g. "#,0.00" gives
        // grouping, one minimum integer digit and two decimals. In "0.00 %" the space ends the
        // digits, so anything after it, '.' included, is copied as suffix.
        const bool partOfNumber = digit || ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !afterDigits);
        if (section.hasDigits && !partOfNumber)
            afterDigits = true;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (partOfNumber && !afterDigits) {
            if (c == QLatin1Char('.')) {
                inDecimals = true;
            } else if (c == QLatin1Char(',')) {
                section.grouping = true;
            } else {
                section.hasDigits = true;
                if (inDecimals) {
                    ++section.maxDecimals;
                    // minDecimals is the position of the last '0' among the decimals: "0.0#" gives
                    // min 1 and max 2, while "0.#0" gives 2 and 2.
                    if (c == QLatin1Char('0'))
                        section.minDecimals = section.maxDecimals;
                } else if (c == QLatin1Char('0')) {
                    ++section.minIntegerDigits;
                }
            }
        } else {
            (afterDigits || section.hasDigits ? section.suffix : section.prefix) += c;
        }
    }
    return section;
}

QString formatNumber(double magnitude, const Section &section, const QLocale &locale)
{
    // Rounds to maxDecimals, then trims trailing zeros down to minDecimals. E.g. 1234.5 with
    // "#,0.00" gives "1234.50", keeps two decimals and becomes "1.234,50" in pt_BR.
    QString digits = QString::number(magnitude, 'f', section.maxDecimals);
    QString integerPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decimals = digits.section(QLatin1Char('.'), 1);
    while (decimals.size() > section.minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    // With no '0' among the integer digits, a magnitude below 1 prints no integer part: 0.5 with
    // "#.00" gives ",50".
    if (integerPart == QLatin1String("0") && section.minIntegerDigits == 0)
        integerPart.clear();
    while (integerPart.size() < section.minIntegerDigits)
        integerPart.prepend(QLatin1Char('0'));
    if (section.grouping) {
        const QString separator = locale.groupSeparator();
        // Separators go every three digits counted from the right and never before the first
        // digit: "1234567" becomes "1.234.567".
        for (qsizetype i = integerPart.size() - 3; i > 0; i -= 3)
            integerPart.insert(i, separator);
    }
    QString result = integerPart;
    if (!decimals.isEmpty())
        result += locale.decimalPoint() + decimals;
    return result;
}

} // namespace

QLocale DisplayFormat::brasileiro()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString DisplayFormat::format(const QVariant &value, const QString &pattern, const QLocale &locale)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool numeric = false;
    const double number = value.toDouble(&numeric);
    // Non-numeric values, infinities and NaN print as plain text, and the pattern is not used.
    if (pattern.isEmpty() || !numeric || !std::isfinite(number))
        return value.toString();

    const QStringList texts = splitSections(pattern);
    const Section positive = parseSection(texts.at(0));
    const bool negative = number < 0;
    Section section = positive;
    bool explicitNegative = false;
    // An empty negative section, as in "0;;0", falls back to the positive section with a leading
    // minus.
    if (negative && texts.size() > 1 && !texts.at(1).isEmpty()) {
        section = parseSection(texts.at(1));
        explicitNegative = true;
    }
    const double magnitude = std::fabs(number);
    const QString roundedDigits = QString::number(magnitude, 'f', section.maxDecimals);
    // The zero test uses the value rounded by the chosen section. So -0.004 with "0.00" counts as
    // zero and prints "0.00" with no minus.
    if (roundedDigits.toDouble() == 0.0) {
        section = texts.size() > 2 && !texts.at(2).isEmpty() ? parseSection(texts.at(2)) : positive;
        // A zero section without digits prints only its literals.
        return section.prefix + (section.hasDigits ? formatNumber(0.0, section, locale) : QString())
            + section.suffix;
    }
    const QString sign = negative && !explicitNegative ? QString(locale.negativeSign()) : QString();
    return sign + section.prefix + (section.hasDigits ? formatNumber(magnitude, section, locale) : QString())
        + section.suffix;
}
