#pragma once

#include "DataSetField.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Conversions between the values callers hand in and the one representation each field type
// keeps (int, qint64, QString, double, bool, QDate, QDateTime, QByteArray; null as an invalid
// QVariant), and the plain text form that locate, LIKE and prefix matches compare.
namespace FieldValue {

// The value as the field stores it. Text longer than a String field's size is cut; an empty or
// blank text written into a numeric, boolean or date field gives null. Throws EnsinoError when
// the value cannot become the field's type (for example "abc" into an Integer field).
QVariant coerce(const QVariant &value, const FieldDef &field);

// Plain text of a value: numbers without a trailing ".0" (3.0 gives "3", 1.5 gives "1.5"),
// booleans "True"/"False", dates "dd/MM/yyyy", null "".
QString text(const QVariant &value);
QString numberText(double value);

// Reads a number typed by people or written by other programs: "1.5", "1,5", "1.234,56".
bool parseNumber(const QString &text, double *number);

double toFloat(const QVariant &value); // null gives 0
qint64 toLargeInt(const QVariant &value); // null gives 0; doubles are rounded
bool toBool(const QVariant &value); // null gives false
QDateTime toDateTime(const QVariant &value);
QByteArray toBytes(const QVariant &value);

// Order of two stored values of one field type; null sorts first.
int compare(const QVariant &a, const QVariant &b, FieldType type);

bool isNumeric(FieldType type);

// Fast reads of stored values, which always hold their field type's representation.
inline bool isStoredNull(const QVariant &value)
{
    return !value.isValid();
}

inline double storedNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qint64 *>(value.constData()));
    case QMetaType::Double:
        return *static_cast<const double *>(value.constData());
    default:
        return value.toDouble();
    }
}

inline qint64 storedInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong:
        return *static_cast<const qint64 *>(value.constData());
    default:
        return value.toLongLong();
    }
}

} // namespace FieldValue
