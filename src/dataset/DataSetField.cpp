/*
 * Each field handle passes its reads and writes to its dataset. Metadata comes from the field
 * definition at the handle's index. Values come from the dataset's current cell, which is the edit
 * buffer while editing, and are converted through FieldValue. Writes go through the dataset's
 * setCell, so the handle holds no value of its own.
 */
#include "DataSetField.h"

#include "ClientDataSet.h"
#include "FieldValue.h"

QString DataSetField::fieldName() const
{
    return m_dataSet->fieldDef(m_index).name;
}

FieldType DataSetField::dataType() const
{
    return m_dataSet->fieldDef(m_index).type;
}

int DataSetField::size() const
{
    return m_dataSet->fieldDef(m_index).size;
}

QVariant DataSetField::value() const
{
    return m_dataSet->cell(m_index);
}

bool DataSetField::isNull() const
{
    return m_dataSet->cell(m_index).isNull();
}

double DataSetField::asFloat() const
{
    return FieldValue::toFloat(m_dataSet->cell(m_index));
}

int DataSetField::asInteger() const
{
    return int(FieldValue::toLargeInt(m_dataSet->cell(m_index)));
}

qint64 DataSetField::asLargeInt() const
{
    return FieldValue::toLargeInt(m_dataSet->cell(m_index));
}

QString DataSetField::asString() const
{
    return FieldValue::text(m_dataSet->cell(m_index));
}

bool DataSetField::asBoolean() const
{
    return FieldValue::toBool(m_dataSet->cell(m_index));
}

QDateTime DataSetField::asDateTime() const
{
    return FieldValue::toDateTime(m_dataSet->cell(m_index));
}

QByteArray DataSetField::asBytes() const
{
    return FieldValue::toBytes(m_dataSet->cell(m_index));
}

// The value lands on the dataset's current record or edit buffer. The dataset's setCell decides
// which one.
void DataSetField::setValue(const QVariant &value)
{
    m_dataSet->setCell(m_index, value);
}
