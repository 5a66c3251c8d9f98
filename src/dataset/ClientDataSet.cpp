/*
 * Keeps an in-memory table: field definitions in m_fields with two name lookups, the rows in
 * DataSetRows, a cursor over the rows' visible view (their order by the index field names, then
 * the filter), and an edit buffer for the Edit and Insert states. edit and append fill the buffer,
 * setCell coerces each value into it, and post runs the calculated-fields handler and then writes
 * the buffer back through rows.insert or rows.update, moving the cursor. Cursor moves, locate and
 * changes of order or filter post a pending edit first, through checkBrowseMode. Every replacement
 * of the content (XML, copy, loadRows) checks fields, filter and index before any state changes,
 * so a refusal leaves the dataset as it was.
 */
#include "ClientDataSet.h"

#include "DataSetRows.h"
#include "EnsinoError.h"
#include "FieldValue.h"
#include "FilterExpression.h"
#include "XmlDataPacket.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

struct ClientDataSet::Impl {
    DataSetRows rows;
    QHash<QString, int> fieldsByName; // upper-cased name -> position
    QHash<QString, int> fieldsAsNamed; // the names as defined, which callers mostly use
    std::shared_ptr<FilterExpression> filter;
    std::function<void(ClientDataSet &)> onCalcFields;
    // Set while onCalcFields runs, so that a post made from inside the handler returns at once
    // instead of running the handler again.
    bool calculating = false;

    // Cursor over rows.view(); eof/bof as a dataset reports them.
    int position = -1;
    // Position -1 means there is no current row.
    bool eof = true;
    bool bof = true;

    // Edit buffer: the record being edited or inserted.
    std::vector<QVariant> buffer;
    // The cursor to return to when an insert is cancelled, and the fallback when the posted row
    // does not show in the visible view.
    int positionBeforeInsert = -1;

    // Filters of sumWhere and friends, parsed once per text.
    mutable QHash<QString, std::shared_ptr<FilterExpression>> adHocFilters;
};

namespace {

// " em 'cdsQ7'" for messages, nothing for a dataset without a name.
QString inDataSet(const QString &name)
{
    return name.isEmpty() ? QString() : u" em '%1'"_s.arg(name);
}

// Splits on ";" and drops empty and blank parts: "A; B ; ;C" gives A, B and C.
std::vector<QString> splitFieldList(const QString &fields)
{
    std::vector<QString> names;
    for (const QString &part : fields.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.push_back(name);
    }
    return names;
}

} // namespace

ClientDataSet::ClientDataSet(QString name)
    : m_name(std::move(name))
    , d(std::make_unique<Impl>())
{
}

ClientDataSet::~ClientDataSet() = default;

// --- Field definitions ---------------------------------------------------------------------

void ClientDataSet::addField(const QString &fieldName, FieldType type, int size, FieldKind kind)
{
    const QString name = fieldName.trimmed();
    if (name.isEmpty())
        throw EnsinoError(u"Nome de campo vazio%1"_s.arg(inDataSet(m_name)));
    // Names are unique regardless of case: "Codigo" is refused when "CODIGO" exists.
    if (d->fieldsByName.contains(name.toUpper()))
        throw EnsinoError(u"Campo '%1' duplicado%2"_s.arg(name, inDataSet(m_name)));
    // The edit buffer holds one value per old field, so a pending edit is dropped before the
    // column count grows.
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    // A text field without a size keeps its values whole.
    m_fields.push_back(FieldDef { name, type, type == FieldType::String ? std::max(size, 0) : 0, kind });
    d->fieldsByName.insert(name.toUpper(), int(m_fields.size()) - 1);
    d->fieldsAsNamed.insert(name, int(m_fields.size()) - 1);
    d->rows.addColumn(m_fields);
    // Cached ad-hoc filters were bound to the old field list.
    d->adHocFilters.clear();
}

int ClientDataSet::fieldIndex(const QString &fieldName) const
{
    // The name exactly as defined is tried first; otherwise the trimmed, upper-cased name is
    // looked up, so "codigo " finds "CODIGO". Returns -1 when neither matches.
    const auto exact = d->fieldsAsNamed.constFind(fieldName);
    if (exact != d->fieldsAsNamed.cend())
        return *exact;
    return d->fieldsByName.value(fieldName.trimmed().toUpper(), -1);
}

QStringList ClientDataSet::fieldNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_fields.size()));
    for (const FieldDef &field : m_fields)
        names << field.name;
    return names;
}

void ClientDataSet::clearFieldDefs()
{
    // Only a closed dataset may lose its fields; the rows are emptied along with them.
    if (active())
        throw EnsinoError(
            u"As definições de campos de '%1' só podem ser apagadas com o conjunto de dados fechado"_s.arg(
                m_name));
    m_fields.clear();
    d->fieldsByName.clear();
    d->fieldsAsNamed.clear();
    d->rows.reset(m_fields, {});
    d->adHocFilters.clear();
    applyOrderAndFilter(true);
}

void ClientDataSet::setOnCalcFields(std::function<void(ClientDataSet &)> handler)
{
    d->onCalcFields = std::move(handler);
}

// --- Open / close ---------------------------------------------------------------------------

void ClientDataSet::createDataSet()
{
    if (m_fields.empty())
        throw EnsinoError(u"O conjunto de dados '%1' não tem definições de campos"_s.arg(m_name));
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    d->rows.reset(m_fields, {});
    // Run while the dataset is still inactive, so an unknown index or filter field throws before
    // the state becomes Browse; the second call, after the state changes, places the cursor, which
    // needs active() to count rows.
    applyOrderAndFilter(false);
    m_state = State::Browse;
    applyOrderAndFilter(true);
}

void ClientDataSet::open()
{
    // Opening an open dataset keeps its cursor where it is.
    if (active())
        return;
    if (m_fields.empty())
        throw EnsinoError(u"O conjunto de dados '%1' não tem definições de campos"_s.arg(m_name));
    applyOrderAndFilter(false); // an unknown index or filter field refuses before the dataset opens
    m_state = State::Browse;
    applyOrderAndFilter(true);
}

void ClientDataSet::close()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    // The rows are kept: a later open shows them again, with the cursor on the first.
    m_state = State::Inactive;
    d->position = -1;
    d->eof = d->bof = true;
}

void ClientDataSet::emptyDataSet()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    // Keeps the field definitions and drops every row; it works on a closed dataset too.
    d->rows.reset(m_fields, {});
    applyOrderAndFilter(true);
}

// --- Cursor ---------------------------------------------------------------------------------

void ClientDataSet::first()
{
    checkActive();
    checkBrowseMode();
    const int count = d->rows.visibleCount();
    d->position = count > 0 ? 0 : -1;
    d->bof = true;
    // bof is always true after first; eof only when no row is visible.
    d->eof = count == 0;
}

void ClientDataSet::last()
{
    checkActive();
    checkBrowseMode();
    const int count = d->rows.visibleCount();
    // With no visible row this sets position to -1.
    d->position = count - 1;
    d->eof = true;
    d->bof = count == 0;
}

void ClientDataSet::next()
{
    checkActive();
    checkBrowseMode();
    if (d->position + 1 < d->rows.visibleCount()) {
        ++d->position;
        d->bof = false;
        d->eof = false;
    } else {
        // At the last row the position stays put and only eof is raised.
        d->eof = true;
    }
}

void ClientDataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (d->position > 0) {
        --d->position;
        d->bof = false;
        d->eof = false;
    } else {
        d->bof = true;
    }
}

bool ClientDataSet::eof() const
{
    // While a record is being inserted, eof and bof both report false on an active dataset.
    return !active() || (m_state != State::Insert && d->eof);
}

bool ClientDataSet::bof() const
{
    return !active() || (m_state != State::Insert && d->bof);
}

int ClientDataSet::recordCount() const
{
    return active() ? d->rows.visibleCount() : 0;
}

int ClientDataSet::recNo() const
{
    // One-based; 0 when closed, while inserting, or with no current row (position -1).
    if (!active() || m_state == State::Insert)
        return 0;
    return d->position + 1;
}

// --- Editing --------------------------------------------------------------------------------

void ClientDataSet::append()
{
    checkActive();
    checkBrowseMode();
    // The new record starts with one null value per field.
    d->buffer.assign(m_fields.size(), QVariant());
    d->positionBeforeInsert = d->position;
    m_state = State::Insert;
}

void ClientDataSet::edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // With no current row, edit starts an insert instead.
    if (d->position < 0) {
        append(); // editing an empty dataset inserts, as the usual datasets do
        return;
    }
    // A copy: the stored row changes only when post writes the buffer back.
    d->buffer = d->rows.visibleRow(d->position)->values;
    m_state = State::Edit;
}

void ClientDataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (d->calculating)
        return;
    if (d->onCalcFields) {
        d->calculating = true;
        // If the handler throws, the flag is cleared and the exception passes on, leaving the
        // state and the buffer untouched so the edit can continue or be cancelled.
        try {
            d->onCalcFields(*this);
        } catch (...) {
            d->calculating = false;
            throw;
        }
        d->calculating = false;
    }
    int newPosition = -1;
    if (m_state == State::Insert) {
        newPosition = d->rows.insert(std::move(d->buffer));
        // A negative result sends the cursor back to where it was, clamped to the last visible
        // row: positionBeforeInsert 5 with 3 visible rows gives 2, and no visible row gives -1.
        if (newPosition < 0)
            newPosition = std::min(d->positionBeforeInsert, d->rows.visibleCount() - 1);
    } else {
        // The same fallback applies to an edited row: its old position, clamped to the last
        // visible row.
        newPosition = d->rows.update(d->position, std::move(d->buffer));
        if (newPosition < 0)
            newPosition = std::min(d->position, d->rows.visibleCount() - 1);
    }
    d->buffer.clear();
    m_state = State::Browse;
    d->position = newPosition;
    // eof and bof are both true only when the dataset is left without a current row.
    d->eof = d->bof = newPosition < 0;
}

void ClientDataSet::cancel()
{
    // In Browse state cancel only clears the buffer.
    if (m_state == State::Insert)
        d->position = d->positionBeforeInsert;
    if (m_state == State::Edit || m_state == State::Insert)
        m_state = State::Browse;
    d->buffer.clear();
}

void ClientDataSet::deleteRecord()
{
    checkActive();
    // Deleting while inserting discards the new record and deletes nothing stored; while editing,
    // the changes are discarded and the row is deleted.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (d->position < 0)
        throw EnsinoError(u"Não há registro para excluir%1"_s.arg(inDataSet(m_name)));
    d->rows.remove(d->position);
    const int count = d->rows.visibleCount();
    // The cursor keeps its index, which now shows the following row; after the last row it moves
    // to the new last one, and it becomes -1 when nothing remains.
    d->position = std::min(d->position, count - 1);
    d->eof = d->bof = count == 0;
}

// --- Field values ---------------------------------------------------------------------------

DataSetField ClientDataSet::fieldByName(const QString &fieldName)
{
    return DataSetField(this, checkedFieldIndex(fieldName));
}

QVariant ClientDataSet::value(const QString &fieldName) const
{
    return cell(checkedFieldIndex(fieldName));
}

void ClientDataSet::setValue(const QString &fieldName, const QVariant &value)
{
    setCell(checkedFieldIndex(fieldName), value);
}

bool ClientDataSet::isNull(const QString &fieldName) const
{
    return cell(checkedFieldIndex(fieldName)).isNull();
}

double ClientDataSet::asFloat(const QString &fieldName) const
{
    return FieldValue::toFloat(value(fieldName));
}

int ClientDataSet::asInteger(const QString &fieldName) const
{
    return int(FieldValue::toLargeInt(value(fieldName)));
}

QString ClientDataSet::asString(const QString &fieldName) const
{
    return FieldValue::text(value(fieldName));
}

int ClientDataSet::checkedFieldIndex(const QString &fieldName) const
{
    const int index = fieldIndex(fieldName);
    if (index < 0)
        throw EnsinoError(u"Campo '%1' não encontrado%2"_s.arg(fieldName, inDataSet(m_name)));
    return index;
}

const QVariant &ClientDataSet::cell(int index) const
{
    // A shared null is returned for an out-of-range index, a closed dataset or a missing row, so
    // callers always get a valid reference.
    static const QVariant null;
    if (index < 0 || index >= int(m_fields.size()))
        return null;
    // While editing, reads see the buffer, including values set but not yet posted.
    if (m_state == State::Edit || m_state == State::Insert)
        return d->buffer[size_t(index)];
    if (m_state == State::Inactive || d->position < 0)
        return null;
    return d->rows.visibleRow(d->position)->values[size_t(index)];
}

void ClientDataSet::setCell(int index, const QVariant &value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw EnsinoError(
            u"O conjunto de dados '%1' não está em edição ou inserção: não é possível alterar o campo '%2'"_s
                .arg(m_name, m_fields.at(size_t(index)).name));
    // The value is converted to the field's definition before it is stored.
    d->buffer[size_t(index)] = FieldValue::coerce(value, m_fields[size_t(index)]);
}

// --- Order, filter, locate ------------------------------------------------------------------

void ClientDataSet::setIndexFieldNames(const QString &fields)
{
    // Without field definitions the names are accepted as they are, and an unknown name only
    // throws later, at open or createDataSet.
    if (!m_fields.empty())
        resolveFieldList(fields); // refuses an unknown name before anything changes
    if (active())
        checkBrowseMode();
    m_indexFieldNames = fields;
    if (active()) {
        // Pointer to the current row, so the cursor can stay on the same record under the new
        // order; if that fails it falls back to the first row.
        const Row *current = d->position >= 0 ? d->rows.visibleRow(d->position) : nullptr;
        applyOrderAndFilter(false);
        d->position = current ? d->rows.visiblePosition(current) : -1;
        if (d->position < 0 && d->rows.visibleCount() > 0)
            d->position = 0;
        d->eof = d->bof = d->position < 0;
    }
}

void ClientDataSet::setFilter(const QString &filterText)
{
    auto parsed = std::make_shared<FilterExpression>(filterText);
    // Parsing and binding come first, so a bad filter throws before the old filter is replaced.
    if (!m_fields.empty())
        parsed->bind(m_fields);
    if (active())
        checkBrowseMode();
    d->filter = std::move(parsed);
    m_filterText = filterText;
    // A new text moves the cursor to the first row only while filtering is on.
    if (m_filtered)
        applyOrderAndFilter(true);
}

void ClientDataSet::setFiltered(bool on)
{
    if (active())
        checkBrowseMode();
    // Switching to the current setting changes nothing and keeps the cursor.
    if (on == m_filtered)
        return;
    if (on && d->filter && !m_fields.empty())
        d->filter->bind(m_fields); // refuses a filter on fields the dataset does not have
    m_filtered = on;
    applyOrderAndFilter(true);
}

bool ClientDataSet::locate(const QString &keyFields, const QVariantList &values)
{
    checkActive();
    checkBrowseMode();
    const std::vector<int> fields = resolveFieldList(keyFields);
    // Needs one value per key field, at least one of each; values are compared as text through
    // FieldValue::text.
    if (fields.empty() || size_t(values.size()) != fields.size())
        throw EnsinoError(u"Locate%1: %2 campos e %3 valores"_s.arg(inDataSet(m_name))
                              .arg(fields.size())
                              .arg(values.size()));
    QStringList texts;
    texts.reserve(values.size());
    for (const QVariant &value : values)
        texts << FieldValue::text(value);
    const int found = d->rows.locate(fields, texts);
    // When nothing is found, the cursor stays where it was.
    if (found < 0)
        return false;
    d->position = found;
    d->eof = d->bof = false;
    return true;
}

// --- Sums and reads over a filter -----------------------------------------------------------

double ClientDataSet::sumWhere(const QString &fieldName, const QString &filterText) const
{
    // Reads the stored rows through forEachStored, not the cursor's view, and sums posted values
    // only: a pending buffer is not included.
    const int field = checkedFieldIndex(fieldName);
    const FilterExpression &filter = adHocFilter(filterText);
    double sum = 0;
    d->rows.forEachStored([&](const Row &row) {
        if (filter.matches(row.values))
            sum += FieldValue::toFloat(row.values[size_t(field)]);
        return true;
    });
    return sum;
}

QVariant ClientDataSet::firstValueWhere(const QString &fieldName, const QString &filterText) const
{
    const int field = checkedFieldIndex(fieldName);
    const FilterExpression &filter = adHocFilter(filterText);
    QVariant result;
    // The callback returns false to stop at the first match in order; the result stays a null
    // QVariant when nothing matches.
    d->rows.forEachInOrder([&](const Row &row) {
        if (!filter.matches(row.values))
            return true;
        result = row.values[size_t(field)];
        return false;
    });
    return result;
}

double ClientDataSet::firstFloatWhere(const QString &fieldName, const QString &filterText) const
{
    return FieldValue::toFloat(firstValueWhere(fieldName, filterText));
}

// The returned reference belongs to the cache and is destroyed when the cache is cleared (by
// addField, replaceContent, clearFieldDefs or overflow), so callers must use it at once.
const FilterExpression &ClientDataSet::adHocFilter(const QString &filterText) const
{
    auto found = d->adHocFilters.constFind(filterText);
    if (found != d->adHocFilters.cend())
        return **found;
    auto parsed = std::make_shared<FilterExpression>(filterText);
    parsed->bind(m_fields);
    // Once more than 256 texts are cached, the whole cache is dropped before the new entry goes
    // in.
    if (d->adHocFilters.size() > 256)
        d->adHocFilters.clear();
    return **d->adHocFilters.insert(filterText, std::move(parsed));
}

// --- Copy and XML ---------------------------------------------------------------------------

void ClientDataSet::copyDataFrom(const ClientDataSet &other)
{
    // Copying onto itself would replace the content it is reading, so it is skipped.
    if (&other == this)
        return;
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(size_t(other.d->rows.storedCount()));
    other.d->rows.forEachStored([&](const Row &row) {
        rows.push_back(row.values);
        return true;
    });
    // Only the other dataset's fields and row values come across; this dataset's filter and index
    // stay and are checked against the new fields.
    replaceContent(other.m_fields, std::move(rows));
}

QByteArray ClientDataSet::saveToXml() const
{
    // Pointers to the stored rows, so the values are written without being copied.
    std::vector<const std::vector<QVariant> *> rows;
    rows.reserve(size_t(d->rows.storedCount()));
    d->rows.forEachStored([&](const Row &row) {
        rows.push_back(&row.values);
        return true;
    });
    return XmlDataPacket::write(m_fields, rows);
}

void ClientDataSet::loadFromXml(const QByteArray &packet)
{
    XmlDataPacket::Content content = XmlDataPacket::read(packet);
    replaceContent(std::move(content.fields), std::move(content.rows));
}

void ClientDataSet::loadRows(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>> rows)
{
    for (std::vector<QVariant> &row : rows) {
        // Each row must have exactly one value per field; every value is coerced to its field's
        // definition.
        if (row.size() != fields.size())
            throw EnsinoError(u"Linha com %1 valores para %2 campos%3"_s.arg(row.size())
                                  .arg(fields.size())
                                  .arg(inDataSet(m_name)));
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = FieldValue::coerce(row[i], fields[i]);
    }
    replaceContent(std::move(fields), std::move(rows));
}

void ClientDataSet::replaceContent(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>> rows)
{
    // Everything that can refuse runs before the dataset changes.
    QHash<QString, int> byName;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (byName.contains(fields[i].name.toUpper()))
            throw EnsinoError(u"Campo '%1' duplicado%2"_s.arg(fields[i].name, inDataSet(m_name)));
        byName.insert(fields[i].name.toUpper(), int(i));
    }
    // The filter is checked only when filtering is on; a text that fails to bind throws here.
    if (m_filtered && !m_filterText.isEmpty())
        FilterExpression(m_filterText).bind(fields);
    for (const QString &name : splitFieldList(m_indexFieldNames)) {
        if (!byName.contains(name.toUpper()))
            throw EnsinoError(u"Campo '%1' do índice não encontrado%2"_s.arg(name, inDataSet(m_name)));
    }

    // Only after every check has passed is the pending edit dropped and the state replaced.
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    m_fields = std::move(fields);
    d->fieldsByName = std::move(byName);
    d->fieldsAsNamed.clear();
    for (size_t i = 0; i < m_fields.size(); ++i)
        d->fieldsAsNamed.insert(m_fields[i].name, int(i));
    d->adHocFilters.clear();
    d->rows.reset(m_fields, std::move(rows));
    // After a replacement the dataset is always open, with the cursor on the first row, even if it
    // was closed before.
    m_state = State::Browse;
    applyOrderAndFilter(true);
}

// --- Helpers --------------------------------------------------------------------------------

std::vector<int> ClientDataSet::resolveFieldList(const QString &fields) const
{
    std::vector<int> positions;
    for (const QString &name : splitFieldList(fields))
        positions.push_back(checkedFieldIndex(name));
    return positions;
}

void ClientDataSet::applyOrderAndFilter(bool toFirst)
{
    if (m_fields.empty()) {
        d->rows.setOrder({}, nullptr);
    } else {
        std::vector<int> index = resolveFieldList(m_indexFieldNames);
        std::shared_ptr<const FilterExpression> filter;
        // An empty filter text, or filtering switched off, leaves every row visible; an active
        // filter is rebound to the current fields each time.
        if (m_filtered && d->filter && !d->filter->isEmpty()) {
            d->filter->bind(m_fields);
            filter = d->filter;
        }
        d->rows.setOrder(std::move(index), std::move(filter));
    }
    // With toFirst false the cursor is left untouched, and the caller must place it on the new
    // view itself.
    if (toFirst) {
        const int count = active() ? d->rows.visibleCount() : 0;
        d->position = count > 0 ? 0 : -1;
        d->bof = true;
        d->eof = count == 0;
    }
}

void ClientDataSet::checkActive() const
{
    if (!active())
        throw EnsinoError(u"Operação não permitida: o conjunto de dados '%1' está fechado"_s.arg(m_name));
}

void ClientDataSet::checkBrowseMode()
{
    // A pending edit is posted before any navigation, so moving the cursor commits changes; if
    // post throws, the move does not happen.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}
