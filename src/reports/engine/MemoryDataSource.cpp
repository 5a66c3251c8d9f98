/*
 * Holds rows as value lists matched to field names by position. `next` stops one past the last
 * row, which is eof. `value` finds the field ignoring case and throws for an unknown name. It
 * gives an empty value at eof, or when a row has fewer values than there are field names.
 */
#include "MemoryDataSource.h"

#include "EnsinoError.h"

#include <algorithm>

using namespace Qt::StringLiterals;

MemoryDataSource::MemoryDataSource(QStringList fieldNames)
    : m_fieldNames(std::move(fieldNames))
{
}

void MemoryDataSource::addRow(const QVariantList &values)
{
    m_rows.push_back(values);
}

void MemoryDataSource::next()
{
    if (m_position < rowCount())
        ++m_position;
}

QVariant MemoryDataSource::value(const QString &fieldName) const
{
    const auto found = std::find_if(m_fieldNames.begin(), m_fieldNames.end(),
        [&fieldName](const QString &name) { return name.compare(fieldName, Qt::CaseInsensitive) == 0; });
    if (found == m_fieldNames.end())
        throw EnsinoError(u"Campo não encontrado: %1"_s.arg(fieldName));
    if (eof())
        return {};
    const QVariantList &row = m_rows.at(size_t(m_position));
    const qsizetype column = found - m_fieldNames.begin();
    return column < row.size() ? row.at(column) : QVariant();
}
