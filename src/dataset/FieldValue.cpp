/*
 * These functions convert between QVariant values and the dataset's field types. coerce turns an
 * incoming value into a field's stored form, parsing text for numbers, booleans and dates, and
 * throws EnsinoError naming the field when it can't. The to* readers turn a value into a C++ type,
 * reading null as 0, false, empty or an invalid date-time. text gives the display form used for
 * keys and messages. compare orders stored values for sorting, with null first, and number parsing
 * accepts both dot and comma decimals.
 */
#include "FieldValue.h"

#include "EnsinoError.h"

#include <QLocale>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Gives the type word for conversion error messages. Both integer types share one word, and
// String, Memo and Blob fall to the default.
QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return u"inteiro"_s;
    case FieldType::Float:
        return u"numérico"_s;
    case FieldType::Boolean:
        return u"lógico"_s;
    case FieldType::Date:
        return u"data"_s;
    case FieldType::DateTime:
        return u"data e hora"_s;
    default:
        return u"texto"_s;
    }
}

// The message shows the rejected value as text, the field's type word and the field's name.
[[noreturn]] void conversionError(const QVariant &value, const FieldDef &field)
{
    throw EnsinoError(u"'%1' não é um valor %2 válido para o campo '%3'"_s.arg(
        FieldValue::text(value), typeName(field.type), field.name));
}

// Only string and byte-array values can be blank. Text of only spaces counts as blank, so coercion
// stores null for it instead of failing.
bool isBlankText(const QVariant &value)
{
    const int id = value.metaType().id();
    return (id == QMetaType::QString || id == QMetaType::QByteArray) && value.toString().trimmed().isEmpty();
}

QDateTime parseDateTime(const QString &input)
{
    const QString text = input.trimmed();
    // Formats are tried in order and the first valid parse wins. Day-first forms are tried before
    // ISO ones, and d/M/yyyy is tried last.
    static const char *const formats[] = { "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
        "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "d/M/yyyy" };
    for (const char *format : formats) {
        QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

// Matching is case-insensitive after trimming. Any other text, empty included, returns false and
// leaves *result untouched, so a caller can tell unrecognised text from a false value.
bool parseBool(const QString &input, bool *result)
{
    const QString text = input.trimmed().toUpper();
    if (text == "TRUE"_L1 || text == "T"_L1 || text == "S"_L1 || text == "SIM"_L1 || text == "1"_L1
        || text == "Y"_L1 || text == "YES"_L1) {
        *result = true;
        return true;
    }
    if (text == "FALSE"_L1 || text == "F"_L1 || text == "N"_L1 || text == "NAO"_L1 || text == u"NÃO"_s
        || text == "0"_L1 || text == "NO"_L1) {
        *result = false;
        return true;
    }
    return false;
}

// Shared by integer coercion, toLargeInt and boolean coercion. Doubles round to the nearest whole
// number, with halves away from zero, so 2.5 gives 3. Magnitudes above 9.2e18 are refused, which
// keeps llround's result inside qint64.
bool toWholeNumber(const QVariant &value, qint64 *result)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        *result = value.toLongLong();
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        *result = qint64(value.toULongLong());
        return true;
    case QMetaType::Bool:
        *result = value.toBool() ? 1 : 0;
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::fabs(number) > 9.2e18)
            return false;
        *result = std::llround(number);
        return true;
    }
    default: {
        // Text first tries an exact integer parse, then a decimal one. For example, "12,6" fails
        // toLongLong, parses as 12.6 and rounds to 13.
        const QString text = value.toString().trimmed();
        bool ok = false;
        *result = text.toLongLong(&ok);
        if (ok)
            return true;
        double number = 0;
        if (!FieldValue::parseNumber(text, &number) || std::fabs(number) > 9.2e18)
            return false;
        *result = std::llround(number);
        return true;
    }
    }
}

} // namespace

namespace FieldValue {

bool isNumeric(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float;
}

// Whole values below 1e15 print without a decimal part, so 3.0 gives "3". Other values print in
// the shortest form that reads back to the same double, so 0.1 gives "0.1".
QString numberText(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Dot decimals are tried first. If that fails and a comma is present, dots are taken as thousands
// separators and the comma as the decimal point, so "1.234,5" becomes 1234.5 and "1,5" becomes
// 1.5. Empty text is refused.
bool parseNumber(const QString &input, double *number)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    *number = text.toDouble(&ok);
    if (ok)
        return true;
    if (text.contains(u',')) {
        if (text.contains(u'.'))
            text.remove(u'.');
        text.replace(u',', u'.');
        *number = text.toDouble(&ok);
    }
    return ok;
}

namespace {

// A value of a type text can spell: kept when it already has the type, blank text as null,
// other text read by `parseText` and anything else converted by `convert`; what these refuse is
// a conversion error.
template <typename T>
QVariant coerceSpelled(const QVariant &value, const FieldDef &field, QMetaType::Type native,
    bool (*parseText)(const QString &, T *), bool (*convert)(const QVariant &, T *))
{
    const int id = value.metaType().id();
    if (id == native)
        return value;
    if (isBlankText(value))
        return {};
    T result {};
    const bool spelled = id == QMetaType::QString || id == QMetaType::QByteArray;
    if (!(spelled ? parseText(value.toString(), &result) : convert(value, &result)))
        conversionError(value, field);
    return QVariant(result);
}

} // namespace

QVariant coerce(const QVariant &value, const FieldDef &field)
{
    // Null and invalid values stay null for every field type.
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.metaType().id();
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        if (isBlankText(value))
            return {};
        qint64 number = 0;
        if (!toWholeNumber(value, &number))
            conversionError(value, field);
        if (field.type == FieldType::LargeInt)
            return QVariant(number);
        // Integer fields store an int. A value such as 3000000000 passes toWholeNumber but is
        // refused here.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            conversionError(value, field);
        return QVariant(int(number));
    }
    case FieldType::Float:
        return coerceSpelled<double>(
            value, field, QMetaType::Double, parseNumber, [](const QVariant &v, double *n) {
                bool ok = false;
                *n = v.toDouble(&ok);
                return ok;
            });
    case FieldType::String:
    case FieldType::Memo: {
        // Non-string values go through text(), so a double 2.0 stored in a String field becomes
        // "2". Only String fields with a positive size are cut; Memo text never is.
        QString result = id == QMetaType::QString ? value.toString() : text(value);
        if (field.type == FieldType::String && field.size > 0 && result.size() > field.size)
            result.truncate(field.size);
        return QVariant(result);
    }
    case FieldType::Boolean:
        return coerceSpelled<bool>(
            value, field, QMetaType::Bool, parseBool, [](const QVariant &v, bool *flag) {
                // A non-text value is true when its whole-number reading is nonzero. So 0.4 rounds
                // to 0 and stores false, and a value with no whole-number reading is a conversion
                // error.
                qint64 number = 0;
                if (!toWholeNumber(v, &number))
                    return false;
                *flag = number != 0;
                return true;
            });
    case FieldType::Date:
    case FieldType::DateTime: {
        if (isBlankText(value))
            return {};
        QDateTime moment;
        // A date becomes the start of its day. Numbers and other types leave moment invalid and
        // fail. A Date field keeps only the date part of a parsed date and time.
        if (id == QMetaType::QDate)
            moment = value.toDate().startOfDay();
        else if (id == QMetaType::QDateTime)
            moment = value.toDateTime();
        else if (id == QMetaType::QString || id == QMetaType::QByteArray)
            moment = parseDateTime(value.toString());
        if (!moment.isValid())
            conversionError(value, field);
        if (field.type == FieldType::Date)
            return QVariant(moment.date());
        return QVariant(moment);
    }
    case FieldType::Blob:
        // Byte arrays pass through unchanged. Anything else is stored as the UTF-8 of its QVariant
        // string form, not of text().
        if (id == QMetaType::QByteArray)
            return value;
        return QVariant(value.toString().toUtf8());
    }
    return value;
}

QString text(const QVariant &value)
{
    // Dates show as dd/MM/yyyy, and a date-time at exactly midnight drops its time. Booleans show
    // as True/False and doubles go through numberText. Locate keys use this text, so a Float 5.0
    // and an Integer 5 both key as "5".
    if (!value.isValid() || value.isNull()) // a typed null from elsewhere reads as "" too
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString *>(value.constData());
    case QMetaType::Int:
        return QString::number(*static_cast<const int *>(value.constData()));
    case QMetaType::Bool:
        return value.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(u"dd/MM/yyyy"_s);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (moment.time() == QTime(0, 0))
            return moment.date().toString(u"dd/MM/yyyy"_s);
        return moment.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

double toFloat(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return storedNumber(value);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString source = value.toString();
        if (source.trimmed().isEmpty())
            return 0;
        double number = 0;
        if (!parseNumber(source, &number))
            throw EnsinoError(u"'%1' não é um valor numérico válido"_s.arg(source));
        return number;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // Days since 30/12/1899, the usual serial form of a date in a floating-point field.
        return double(QDate(1899, 12, 30).daysTo(toDateTime(value).date()))
            + toDateTime(value).time().msecsSinceStartOfDay() / 86400000.0;
    default:
        return value.toDouble();
    }
}

qint64 toLargeInt(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    // Blank text reads as 0, like null. A value with no whole-number reading throws EnsinoError.
    if (isBlankText(value))
        return 0;
    qint64 number = 0;
    if (!toWholeNumber(value, &number))
        throw EnsinoError(u"'%1' não é um valor inteiro válido"_s.arg(text(value)));
    return number;
}

bool toBool(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    const int id = value.metaType().id();
    // Unrecognised text reads as false here, with no throw, unlike toFloat and toLargeInt.
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        bool flag = false;
        return parseBool(value.toString(), &flag) && flag;
    }
    return value.toBool();
}

QDateTime toDateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return parseDateTime(value.toString());
    // Only date, date-time and text values convert; numbers and other types give an invalid
    // QDateTime.
    default:
        return {};
    }
}

QByteArray toBytes(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray();
    return text(value).toUtf8();
}

int compare(const QVariant &a, const QVariant &b, FieldType type)
{
    // Null sorts before any value and two nulls tie. Other values compare by the field's type.
    // String and Memo compare case-sensitively by UTF-16 code unit, so "Z" sorts before "a".
    const bool aNull = isStoredNull(a);
    const bool bNull = isStoredNull(b);
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        const qint64 x = storedInteger(a);
        const qint64 y = storedInteger(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Float: {
        const double x = storedNumber(a);
        const double y = storedNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Boolean:
        // false sorts before true.
        return int(a.toBool()) - int(b.toBool());
    case FieldType::Date: {
        const QDate x = a.toDate();
        const QDate y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Blob: {
        const int c = a.toByteArray().compare(b.toByteArray());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    int c = 0;
    // When both values already hold QStrings they are compared in place. Mixed types compare their
    // QVariant string forms.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        c = QString::compare(*static_cast<const QString *>(a.constData()),
            *static_cast<const QString *>(b.constData()), Qt::CaseSensitive);
    else
        c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace FieldValue
