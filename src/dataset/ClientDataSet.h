#pragma once

#include "DataSetField.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class FilterExpression;

// An in-memory dataset in the manner of a client dataset: field definitions made at run time,
// a cursor over the rows in index order (insertion order when no index is set), an optional
// filter, locate by key fields, and the XML data packet format for stored files.
//
// Editing follows the usual dataset states: append() or edit() put the dataset in insert or
// edit state, field writes go to the current record, post() commits it (running the
// calculated-field handler first), cancel() drops it. Moving the cursor posts a pending edit.
class ClientDataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit ClientDataSet(QString name = {});
    virtual ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    QString name() const { return m_name; }

    // --- Field definitions (kept across close/open and emptying) ---
    void addField(const QString &fieldName, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    bool hasFieldDefs() const { return !m_fields.empty(); }
    int fieldCount() const { return int(m_fields.size()); }
    const FieldDef &fieldDef(int index) const { return m_fields.at(size_t(index)); }
    int fieldIndex(const QString &fieldName) const; // -1 when there is no such field (case-insensitive)
    QStringList fieldNames() const;
    void clearFieldDefs(); // only while inactive

    // Runs on every post before the row is stored; it writes the calculated fields.
    void setOnCalcFields(std::function<void(ClientDataSet &)> handler);

    // --- Open / close ---
    void createDataSet(); // makes an empty, open dataset from the field definitions
    virtual void open(); // reopens with the rows it had (a plain in-memory dataset keeps its rows)
    virtual void close();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    void emptyDataSet(); // removes every row, keeps definitions, index and filter

    // --- Cursor (over the visible rows: index order, filter applied) ---
    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const; // visible rows
    int recNo() const; // 1-based position of the cursor among the visible rows, 0 when none

    // --- Editing ---
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();

    // --- Field values of the current record ---
    DataSetField fieldByName(const QString &fieldName); // throws EnsinoError for an unknown name
    QVariant value(const QString &fieldName) const; // null QVariant for null
    void setValue(const QString &fieldName, const QVariant &value);
    bool isNull(const QString &fieldName) const;
    double asFloat(const QString &fieldName) const; // null reads as 0
    int asInteger(const QString &fieldName) const; // null reads as 0
    QString asString(const QString &fieldName) const; // null reads as ""

    // --- Order ---
    void setIndexFieldNames(const QString &fields); // "F1;F2;..." ; empty = insertion order
    QString indexFieldNames() const { return m_indexFieldNames; }

    // --- Locate: first visible row, in the current order, whose key fields equal the values
    // compared as text (an empty value matches empty or null). Moves the cursor when found.
    bool locate(const QString &keyFields, const QVariantList &values);
    bool locate(const QString &keyField, const QVariant &value)
    {
        return locate(keyField, QVariantList { value });
    }

    // --- Filter ---
    void setFilter(const QString &filterText); // parsed here: a malformed text throws EnsinoError
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // --- Sums and reads over a filter (the dataset's own filter and cursor are left alone) ---
    double sumWhere(const QString &fieldName, const QString &filterText) const;
    QVariant firstValueWhere(const QString &fieldName, const QString &filterText) const;
    double firstFloatWhere(const QString &fieldName, const QString &filterText) const; // 0 when none

    // --- Copy: this dataset takes the other's definitions and all its rows (not its filter or index)
    void copyDataFrom(const ClientDataSet &other);

    // --- XML data packets ---
    QByteArray saveToXml() const;
    void loadFromXml(const QByteArray
            &packet); // replaces structure and data; throws and leaves the dataset unchanged on a bad packet

protected:
    // For datasets that fill themselves from somewhere (a query): replaces all rows and the
    // definitions with the given ones and opens.
    void loadRows(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>> rows);

private:
    friend class DataSetField;
    struct Impl;

    int checkedFieldIndex(const QString &fieldName) const; // throws for an unknown name
    const QVariant &cell(int index) const; // the current record, or the edit buffer
    void setCell(int index, const QVariant &value);
    std::vector<int> resolveFieldList(const QString &fields) const;
    void applyOrderAndFilter(bool toFirst);
    void checkActive() const;
    void checkBrowseMode(); // posts a pending edit, as moving the cursor does
    const FilterExpression &adHocFilter(const QString &filterText) const;
    void replaceContent(std::vector<FieldDef> fields, std::vector<std::vector<QVariant>> rows);

    QString m_name;
    std::vector<FieldDef> m_fields;
    std::unique_ptr<Impl> d;
    State m_state = State::Inactive;
    QString m_indexFieldNames;
    QString m_filterText;
    bool m_filtered = false;
};
