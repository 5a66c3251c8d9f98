#pragma once

#include "ReportDataSource.h"

#include <QStringList>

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
    // lineFields the dataset has) and the field. Until set, nothing printed is addressed.
    void setAddressFields(const QString &partField, const QStringList &lineFields);
    std::optional<EnderecoValor> address(const QString &fieldName) const override;

private:
    ClientDataSet &m_dataSet;
    bool m_addressed = false;
    QString m_partField;
    QStringList m_lineFields;
};
