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
