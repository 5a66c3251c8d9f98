/*
 * Each row is stored once, owned by m_rows in insertion order with a rising sequence number.
 * m_view holds borrowed pointers to the rows that pass the filter, sorted by less(). Inserts and
 * updates place a single row by binary search instead of re-sorting, and visiblePosition finds a
 * row's slot the same way. The key indexes for locate are hash maps from a row's key text to its
 * rows. Each is built on the first locate of its field list and is then kept current by indexRow
 * and unindexRow on every insert, update and remove.
 */
#include "DataSetRows.h"

#include "FieldValue.h"
#include "FilterExpression.h"

#include <algorithm>

namespace {

// Ends each field's text in a multi-field key, both in keyOf and in locate, so stored keys and
// looked-up keys are built the same way.
const QChar keySeparator(0x1F);

// Names a key index by its field positions: {2, 5} gives "2;5;".
QString keyName(const std::vector<int> &fields)
{
    QString name;
    for (int field : fields) {
        name += QString::number(field);
        name += u';';
    }
    return name;
}

} // namespace

DataSetRows::DataSetRows() = default;
DataSetRows::~DataSetRows() = default;

// Key indexes, order and filter are all dropped. The new rows get sequences 0, 1, 2 and so on, and
// the view lists them in that order.
void DataSetRows::reset(const std::vector<FieldDef> &fields, std::vector<std::vector<QVariant>> rows)
{
    m_fields = fields;
    m_view.clear();
    m_index.clear();
    m_filter.reset();
    m_keyIndexes.clear();
    m_rows.clear();
    m_rows.reserve(rows.size());
    m_nextSequence = 0;
    for (std::vector<QVariant> &values : rows) {
        auto row = std::make_unique<Row>();
        row->sequence = m_nextSequence++;
        row->values = std::move(values);
        m_view.push_back(row.get());
        m_rows.push_back(std::move(row));
    }
}

void DataSetRows::addColumn(const std::vector<FieldDef> &fields)
{
    m_fields = fields;
    for (const auto &row : m_rows)
        row->values.emplace_back();
}

void DataSetRows::setOrder(std::vector<int> indexFields, std::shared_ptr<const FilterExpression> filter)
{
    m_index = std::move(indexFields);
    m_filter = std::move(filter);
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (const auto &row : m_rows) {
        row->visible = passes(*row);
        if (row->visible)
            m_view.push_back(row.get());
    }
    // With no index fields the view keeps m_rows' insertion order, which is already sequence
    // order, so less() still agrees with it.
    if (!m_index.empty())
        std::sort(m_view.begin(), m_view.end(), [this](const Row *a, const Row *b) { return less(a, b); });
}

// Index fields are compared in turn. Equal keys fall back to sequence, so no two distinct rows tie
// and lower_bound can land on an exact row.
bool DataSetRows::less(const Row *a, const Row *b) const
{
    for (int field : m_index) {
        const int c = FieldValue::compare(
            a->values[size_t(field)], b->values[size_t(field)], m_fields[size_t(field)].type);
        if (c != 0)
            return c < 0;
    }
    return a->sequence < b->sequence;
}

bool DataSetRows::passes(const Row &row) const
{
    return !m_filter || m_filter->matches(row.values);
}

int DataSetRows::visiblePosition(const Row *row) const
{
    // The binary search relies on the view being sorted by less(). Since sequences are unique, the
    // found slot holds this row exactly when the row is in the view.
    if (!row || !row->visible)
        return -1;
    const auto found = std::lower_bound(
        m_view.begin(), m_view.end(), row, [this](const Row *a, const Row *b) { return less(a, b); });
    if (found == m_view.end() || *found != row)
        return -1;
    return int(found - m_view.begin());
}

void DataSetRows::insertIntoView(Row *row)
{
    const auto at = std::lower_bound(
        m_view.begin(), m_view.end(), row, [this](const Row *a, const Row *b) { return less(a, b); });
    m_view.insert(at, row);
}

int DataSetRows::insert(std::vector<QVariant> values)
{
    auto owned = std::make_unique<Row>();
    Row *row = owned.get();
    row->sequence = m_nextSequence++;
    row->values = std::move(values);
    row->visible = passes(*row);
    m_rows.push_back(std::move(owned));
    // Hidden rows are indexed too, so locate's buckets can hold hidden rows; locate skips them by
    // their visible flag.
    indexRow(row);
    if (!row->visible)
        return -1;
    insertIntoView(row);
    return visiblePosition(row);
}

int DataSetRows::update(int position, std::vector<QVariant> values)
{
    Row *row = m_view.at(size_t(position));
    bool orderChanged = false;
    // Any change in an index field means the row may have to move. For example, with an index on
    // field 0, changing 5 to 7 sets orderChanged.
    for (int field : m_index)
        if (FieldValue::compare(
                row->values[size_t(field)], values[size_t(field)], m_fields[size_t(field)].type)
            != 0)
            orderChanged = true;
    // Must run before the values change, because the row's bucket is found by its current key
    // text.
    unindexRow(row);
    row->values = std::move(values);
    indexRow(row);
    const bool visible = passes(*row);
    // Fast path: the row still passes the filter and its sort keys are unchanged, so it keeps its
    // slot.
    if (visible && !orderChanged)
        return position;
    m_view.erase(m_view.begin() + position);
    row->visible = visible;
    if (!visible)
        return -1;
    insertIntoView(row);
    return visiblePosition(row);
}

void DataSetRows::remove(int position)
{
    Row *row = m_view.at(size_t(position));
    m_view.erase(m_view.begin() + position);
    unindexRow(row);
    // storedPosition binary-searches m_rows by sequence. This works because rows are appended with
    // rising sequences and erasing keeps that order. Erasing the unique_ptr frees the row once the
    // view and the indexes no longer refer to it.
    m_rows.erase(m_rows.begin() + qsizetype(storedPosition(row)));
}

size_t DataSetRows::storedPosition(const Row *row) const
{
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), row->sequence,
        [](const std::unique_ptr<Row> &r, qint64 sequence) { return r->sequence < sequence; });
    return size_t(found - m_rows.begin());
}

QString DataSetRows::keyOf(const Row &row, const std::vector<int> &fields) const
{
    // A single field's key is its plain text with no separator, which matches the single-text key
    // that locate builds.
    if (fields.size() == 1)
        return FieldValue::text(row.values[size_t(fields.front())]);
    QString key;
    for (int field : fields) {
        key += FieldValue::text(row.values[size_t(field)]);
        key += keySeparator;
    }
    return key;
}

void DataSetRows::indexRow(Row *row)
{
    for (KeyIndex &index : m_keyIndexes)
        index.rows[keyOf(*row, index.fields)].push_back(row);
}

void DataSetRows::unindexRow(Row *row)
{
    for (KeyIndex &index : m_keyIndexes) {
        const auto bucket = index.rows.find(keyOf(*row, index.fields));
        if (bucket == index.rows.end())
            continue;
        std::vector<Row *> &candidates = bucket.value();
        candidates.erase(std::remove(candidates.begin(), candidates.end(), row), candidates.end());
        if (candidates.empty())
            index.rows.erase(bucket);
    }
}

int DataSetRows::locate(const std::vector<int> &fields, const QStringList &texts)
{
    const QString name = keyName(fields);
    auto index = m_keyIndexes.find(name);
    // The first locate on a field list builds its index over all stored rows, hidden ones
    // included.
    if (index == m_keyIndexes.end()) {
        KeyIndex built;
        built.fields = fields;
        built.rows.reserve(qsizetype(m_rows.size()));
        for (const auto &row : m_rows)
            built.rows[keyOf(*row, fields)].push_back(row.get());
        index = m_keyIndexes.insert(name, std::move(built));
    }
    QString key;
    if (fields.size() == 1) {
        key = texts.front();
    } else {
        for (const QString &text : texts) {
            key += text;
            key += keySeparator;
        }
    }
    const auto bucket = index->rows.constFind(key);
    if (bucket == index->rows.cend())
        return -1;
    const Row *best = nullptr;
    // Several rows may share a key; the visible one that sorts first wins. If every row in the
    // bucket is hidden, best stays null and visiblePosition returns -1.
    for (const Row *row : *bucket)
        if (row->visible && (!best || less(row, best)))
            best = row;
    return visiblePosition(best);
}
