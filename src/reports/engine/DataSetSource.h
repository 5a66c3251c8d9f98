#pragma once

#include "ReportDataSource.h"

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

private:
    ClientDataSet &m_dataSet;
};
