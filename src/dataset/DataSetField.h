#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

class ClientDataSet;

enum class FieldType {
    Integer, // 32-bit integer (also used for SMALLINT)
    LargeInt, // 64-bit integer
    String, // text with a size; longer values are cut to the size
    Float, // double
    Boolean,
    Date,
    DateTime,
    Memo, // text without a size
    Blob // bytes
};

enum class FieldKind { Data, Calculated };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters of a String field
    FieldKind kind = FieldKind::Data;
};

// A handle on one field of a dataset's current record, as fieldByName returns it.
class DataSetField {
public:
    DataSetField(ClientDataSet *dataSet, int index)
        : m_dataSet(dataSet)
        , m_index(index)
    {
    }

    QString fieldName() const;
    FieldType dataType() const;
    int size() const;

    QVariant value() const;
    bool isNull() const;
    double asFloat() const; // null reads as 0
    int asInteger() const; // null reads as 0
    qint64 asLargeInt() const; // null reads as 0
    QString asString() const; // null reads as ""
    bool asBoolean() const; // null reads as false
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    void setValue(const QVariant &value);
    void setAsFloat(double value) { setValue(value); }
    void setAsInteger(int value) { setValue(value); }
    void setAsString(const QString &value) { setValue(value); }
    void setAsBoolean(bool value) { setValue(value); }
    void clear() { setValue(QVariant()); }

private:
    ClientDataSet *m_dataSet;
    int m_index;
};
