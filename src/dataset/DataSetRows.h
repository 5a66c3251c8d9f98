#pragma once

#include "DataSetField.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class FilterExpression;

struct Row {
    qint64 sequence = 0; // insertion order
    std::vector<QVariant> values;
    bool visible = true; // passes the active filter
};

// The rows of a dataset in insertion order, plus the view the cursor walks: the rows that pass
// the active filter, sorted by the index fields (insertion order breaking ties). Posting keeps
// the view sorted by moving one row, and locate answers from hash indexes kept per key-field
// list, so building a dataset of thousands of merged rows stays linear-logarithmic.
class DataSetRows {
public:
    DataSetRows();
    ~DataSetRows();
    DataSetRows(const DataSetRows &) = delete;
    DataSetRows &operator=(const DataSetRows &) = delete;

    // Replaces all rows; order and filter are dropped until the next setOrder().
    void reset(const std::vector<FieldDef> &fields, std::vector<std::vector<QVariant>> rows);
    void addColumn(const std::vector<FieldDef> &fields); // a new last field, null in every row

    // Index fields (positions) and the active filter (null for none); rebuilds the view.
    void setOrder(std::vector<int> indexFields, std::shared_ptr<const FilterExpression> filter);

    int storedCount() const { return int(m_rows.size()); }
    int visibleCount() const { return int(m_view.size()); }
    const Row *visibleRow(int position) const { return m_view.at(size_t(position)); }
    int visiblePosition(const Row *row) const; // -1 when it is not in the view

    // Each returns the row's new position in the view, -1 when the filter hides it.
    int insert(std::vector<QVariant> values);
    int update(int position, std::vector<QVariant> values);
    void remove(int position);

    // Position in the view of the first visible row whose fields read as the texts, or -1.
    int locate(const std::vector<int> &fields, const QStringList &texts);

    // f(const Row &) returns false to stop.
    template <typename F> void forEachStored(F f) const
    {
        for (const auto &row : m_rows)
            if (!f(*row))
                return;
    }

    // All rows, hidden ones included, in index order.
    template <typename F> void forEachInOrder(F f) const
    {
        if (m_index.empty())
            return forEachStored(f);
        if (!m_filter) {
            for (const Row *row : m_view)
                if (!f(*row))
                    return;
            return;
        }
        std::vector<const Row *> sorted;
        sorted.reserve(m_rows.size());
        for (const auto &row : m_rows)
            sorted.push_back(row.get());
        std::sort(sorted.begin(), sorted.end(), [this](const Row *a, const Row *b) { return less(a, b); });
        for (const Row *row : sorted)
            if (!f(*row))
                return;
    }

private:
    struct KeyIndex {
        std::vector<int> fields;
        QHash<QString, std::vector<Row *>> rows;
    };

    bool less(const Row *a, const Row *b) const;
    bool passes(const Row &row) const;
    QString keyOf(const Row &row, const std::vector<int> &fields) const;
    void indexRow(Row *row);
    void unindexRow(Row *row);
    void insertIntoView(Row *row);
    size_t storedPosition(const Row *row) const;

    std::vector<FieldDef> m_fields;
    std::vector<std::unique_ptr<Row>> m_rows;
    qint64 m_nextSequence = 0;
    std::vector<Row *> m_view;
    std::vector<int> m_index;
    std::shared_ptr<const FilterExpression> m_filter;
    QHash<QString, KeyIndex> m_keyIndexes; // by the key fields' positions, "2;5"
};
