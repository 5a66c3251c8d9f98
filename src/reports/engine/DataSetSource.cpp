/*
 * Walks an in-memory dataset as report rows. Once address fields are set, it ranks each row
 * position the first time the walk reaches it among the rows that share its part and line, so
 * address() can say where a printed value is kept. first() opens an inactive dataset, and both
 * first() and next() note the row they reach.
 */
#include "DataSetSource.h"

#include "ClientDataSet.h"

#include <tuple>

void DataSetSource::first()
{
    if (!m_dataSet.active())
        m_dataSet.open();
    m_dataSet.first();
    noteRow();
}

void DataSetSource::next()
{
    m_dataSet.next();
    noteRow();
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
    m_occurrences.clear();
    m_seen.clear();
}

std::pair<int, int> DataSetSource::partAndLine() const
{
    const int part = m_dataSet.fieldIndex(m_partField) >= 0 ? m_dataSet.value(m_partField).toInt() : 0;
    for (const QString &field : m_lineFields)
        if (m_dataSet.fieldIndex(field) >= 0)
            return { part, m_dataSet.value(field).toInt() };
    return { part, m_dataSet.recNo() };
}

void DataSetSource::noteRow()
{
    if (!m_addressed || eof())
        return;
    // Only the position one past those already ranked gets a rank, so a second walk from first()
    // counts no row twice: its first row is position 0, below the vector's size, and is skipped.
    if (size_t(m_dataSet.recNo() - 1) == m_occurrences.size())
        m_occurrences.push_back(m_seen[partAndLine()]++);
}

std::optional<EnderecoValor> DataSetSource::address(const QString &fieldName) const
{
    const auto position = size_t(m_dataSet.recNo() - 1);
    // A row the walk has not ranked yet gives no address.
    if (!m_addressed || eof() || position >= m_occurrences.size())
        return std::nullopt;
    EnderecoValor address;
    address.dataSet = m_dataSet.name();
    address.campo = fieldName;
    std::tie(address.quadroParte, address.linha) = partAndLine();
    address.ocorrencia = m_occurrences[position];
    return address;
}
