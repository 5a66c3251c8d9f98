#include "DataSetSource.h"

#include "ClientDataSet.h"

void DataSetSource::first()
{
    if (!m_dataSet.active())
        m_dataSet.open();
    m_dataSet.first();
}

void DataSetSource::next()
{
    m_dataSet.next();
}

bool DataSetSource::eof() const
{
    return !m_dataSet.active() || m_dataSet.eof();
}

QVariant DataSetSource::value(const QString &fieldName) const
{
    return m_dataSet.value(fieldName);
}

void DataSetSource::setAddressFields(const QString &partField, const QStringList &lineFields)
{
    m_addressed = true;
    m_partField = partField;
    m_lineFields = lineFields;
}

std::optional<EnderecoValor> DataSetSource::address(const QString &fieldName) const
{
    if (!m_addressed || eof())
        return std::nullopt;
    EnderecoValor address;
    address.dataSet = m_dataSet.name();
    address.campo = fieldName;
    if (m_dataSet.fieldIndex(m_partField) >= 0)
        address.quadroParte = m_dataSet.value(m_partField).toInt();
    for (const QString &field : m_lineFields)
        if (m_dataSet.fieldIndex(field) >= 0) {
            address.linha = m_dataSet.value(field).toInt();
            break;
        }
    return address;
}
