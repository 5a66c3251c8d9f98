#pragma once

#include "ReportDataSource.h"

#include <QStringList>
#include <QVariantList>
#include <vector>

// Rows held in memory: for fixed content (a one-row header source) and for trying layouts.
class MemoryDataSource : public ReportDataSource {
public:
    explicit MemoryDataSource(QStringList fieldNames = {});

    void addRow(const QVariantList &values);
    int rowCount() const { return int(m_rows.size()); }
    int position() const { return m_position; }

    void first() override { m_position = 0; }
    void next() override;
    bool eof() const override { return m_position >= rowCount(); }
    QVariant value(const QString &fieldName) const override;

private:
    QStringList m_fieldNames;
    std::vector<QVariantList> m_rows;
    int m_position = 0;
};
