#pragma once

#include "ReportDataSource.h"

#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class ClientDataSet;

// A report's rows from an in-memory dataset, in its index order with its filter applied.
class DataSetSource : public ReportDataSource {
public:
    explicit DataSetSource(ClientDataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }

    ClientDataSet &dataSet() const { return m_dataSet; }

    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &fieldName) const override;

    // Makes the fields printed from this source addressed: the dataset's name, the row's part
    // (the value of partField, 0 when the dataset has no such field), its line (the first of
    // lineFields the dataset has, or the row's position from 1 when it has none), which of the
    // rows with that part and line it is (from 0, in the order the rows are walked) and the
    // field. Until set, nothing printed is addressed.
    void setAddressFields(const QString &partField, const QStringList &lineFields);
    std::optional<EnderecoValor> address(const QString &fieldName) const override;

private:
    std::pair<int, int> partAndLine() const;
    // Notes the row the cursor came to: rows are walked from the first, so the first walk
    // meets every row after the ones before it.
    void noteRow();

    ClientDataSet &m_dataSet;
    bool m_addressed = false;
    QString m_partField;
    QStringList m_lineFields;
    std::vector<int> m_occurrences; // per row position, its rank among the rows of its line
    std::map<std::pair<int, int>, int> m_seen; // rows met so far per part and line
};
