#include "DataSetField.h"

#include "ClientDataSet.h"

QString DataSetField::fieldName() const { return m_dataSet->fieldDef(m_index).name; }
FieldType DataSetField::dataType() const { return m_dataSet->fieldDef(m_index).type; }
int DataSetField::size() const { return m_dataSet->fieldDef(m_index).size; }
QVariant DataSetField::value() const { return m_dataSet->value(fieldName()); }
bool DataSetField::isNull() const { return !value().isValid(); }
double DataSetField::asFloat() const { return value().toDouble(); }
int DataSetField::asInteger() const { return value().toInt(); }
qint64 DataSetField::asLargeInt() const { return value().toLongLong(); }
QString DataSetField::asString() const { return value().toString(); }
bool DataSetField::asBoolean() const { return value().toBool(); }
QDateTime DataSetField::asDateTime() const { return value().toDateTime(); }
QByteArray DataSetField::asBytes() const { return value().toByteArray(); }
void DataSetField::setValue(const QVariant &value) { m_dataSet->setValue(fieldName(), value); }
