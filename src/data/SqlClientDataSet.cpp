/*
 * Runs a SQL text with named parameters through FbQuery and turns its result into the in-memory
 * rows of a ClientDataSet. open() binds the stored parameters and fetches every row, converting
 * each column kind to a field type and a plain value, then hands fields and rows to loadRows.
 * execute() binds the same way but only returns the affected count. Both use the transaction set
 * on the dataset when there is one; otherwise they create one, commit it and drop it within the
 * call. Both count each statement they run.
 */
#include "SqlClientDataSet.h"

#include "FbDatabase.h"
#include "FbDecimal.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QSet>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Decimal and Double both become Float, and Time and Timestamp both become DateTime. The final
// return covers a kind value outside the listed cases.
FieldType fieldTypeOf(FbColumn::Kind kind)
{
    switch (kind) {
    case FbColumn::Kind::Integer:
        return FieldType::Integer;
    case FbColumn::Kind::LargeInt:
        return FieldType::LargeInt;
    case FbColumn::Kind::Decimal:
    case FbColumn::Kind::Double:
        return FieldType::Float;
    case FbColumn::Kind::Text:
        return FieldType::String;
    case FbColumn::Kind::TextBlob:
        return FieldType::Memo;
    case FbColumn::Kind::Blob:
        return FieldType::Blob;
    case FbColumn::Kind::Date:
        return FieldType::Date;
    case FbColumn::Kind::Time:
    case FbColumn::Kind::Timestamp:
        return FieldType::DateTime;
    case FbColumn::Kind::Boolean:
        return FieldType::Boolean;
    }
    return FieldType::String;
}

// The dataset holds plain values: exact decimals become doubles once, times become date-times
// on the day that date-time fields use for "no date".
QVariant fieldValueOf(FbColumn::Kind kind, const QVariant &value)
{
    // An invalid (null) value passes through untouched, so a SQL null stays null whatever the
    // column kind.
    if (!value.isValid())
        return value;
    if (kind == FbColumn::Kind::Decimal)
        return value.value<FbDecimal>().toDouble();
    if (kind == FbColumn::Kind::Time)
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    return value;
}

// Builds field definitions in column order and gives each a name that is unique without regard to
// case. Example: columns ID, NOME, id yield ID, NOME, id_1, and a fourth id yields id_2, because
// the loop tries numbers until the upper-cased candidate is free.
std::vector<FieldDef> fieldDefsOf(const FbQuery &query)
{
    std::vector<FieldDef> fields;
    QSet<QString> used;
    for (int i = 0; i < query.columnCount(); ++i) {
        const FbColumn &column = query.column(i);
        FieldDef field;
        // Two columns with one name (a join of tables with like columns) get the second one numbered.
        field.name = column.name;
        for (int n = 1; used.contains(field.name.toUpper()); ++n)
            field.name = u"%1_%2"_s.arg(column.name).arg(n);
        used.insert(field.name.toUpper());
        field.type = fieldTypeOf(column.kind);
        // Only String fields carry a size; a zero or negative column size is raised to 1.
        if (field.type == FieldType::String)
            field.size = qMax(column.size, 1);
        fields.push_back(field);
    }
    return fields;
}

// The map's keys are upper-cased, but the lookup uses each name exactly as parameterNames()
// reports it, so a value is found only when that name is upper-case; otherwise null is bound.
void bindParams(FbQuery &query, const QVariantMap &params)
{
    QVariantMap byName;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    const QStringList names = query.parameterNames();
    QSet<QString> bound;
    for (const QString &name : names) {
        // A placeholder used twice in the text is bound once, and empty names are skipped.
        if (name.isEmpty() || bound.contains(name))
            continue;
        bound.insert(name);
        query.bind(name, byName.value(name)); // a parameter never set goes as null
    }
}

} // namespace

SqlClientDataSet::SqlClientDataSet(FbDatabase &connection, QString name)
    : ClientDataSet(std::move(name))
    , m_connection(connection)
{
}

void SqlClientDataSet::setCommandText(const QString &sql)
{
    m_commandText = sql;
}

void SqlClientDataSet::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name, value);
}

void SqlClientDataSet::open()
{
    if (active())
        return;
    // A read-only transaction of its own: committing a read-write one costs a disk flush, many
    // times the price of a small query.
    std::optional<FbTransaction> own;
    // own stays empty when a transaction is set, so the commit below runs only for a transaction
    // this call created, and the caller's transaction is left open.
    FbTransaction *transaction = m_transaction;
    if (!transaction)
        transaction = &own.emplace(m_connection, FbTransaction::Isolation::ReadCommittedReadOnly);

    std::vector<FieldDef> fields;
    std::vector<std::vector<QVariant>> rows;
    {
        // The query lives in this inner block so that it is destroyed before the commit. The
        // counter is raised before execution, so a statement that throws is still counted.
        ++m_statementCount;
        FbQuery query(*transaction, m_commandText);
        bindParams(query, m_params);
        query.execute();
        fields = fieldDefsOf(query);
        // Column kinds are read once, so the conversion of each row does not ask the query for
        // column metadata again.
        std::vector<FbColumn::Kind> kinds;
        for (int i = 0; i < query.columnCount(); ++i)
            kinds.push_back(query.column(i).kind);
        while (query.next()) {
            std::vector<QVariant> row;
            row.reserve(kinds.size());
            for (size_t i = 0; i < kinds.size(); ++i)
                row.push_back(fieldValueOf(kinds[i], query.value(int(i))));
            rows.push_back(std::move(row));
        }
    }
    if (own)
        own->commit();
    // If the query throws, the call leaves before this line, own's transaction is destroyed
    // without a commit, and no rows are loaded.
    loadRows(std::move(fields), std::move(rows));
}

int SqlClientDataSet::execute()
{
    std::optional<FbTransaction> own;
    FbTransaction *transaction = m_transaction;
    // Without a set transaction, a transaction is created on the connection with default options
    // for this one command and committed after it.
    if (!transaction)
        transaction = &own.emplace(m_connection);
    int affected = 0;
    {
        ++m_statementCount;
        FbQuery query(*transaction, m_commandText);
        bindParams(query, m_params);
        query.execute();
        affected = query.rowsAffected();
    }
    if (own)
        own->commit();
    return affected;
}
