#pragma once

#include "ClientDataSet.h"

#include <QVariantMap>

class FbDatabase;
class FbTransaction;

// A client dataset filled by a query on the program's connection, like a client dataset over a
// provider: close, set the command text, open (every row is fetched into memory), then walk it.
//
// Column types become field types: SMALLINT/INTEGER → Integer, BIGINT → LargeInt,
// NUMERIC/DECIMAL and FLOAT/DOUBLE → Float (exact decimal converted once, correctly rounded),
// CHAR/VARCHAR → String(size), text BLOB → Memo, BLOB → Blob, DATE → Date,
// TIMESTAMP → DateTime, BOOLEAN → Boolean.
//
// Queries run inside the transaction given by setTransaction() when there is one (a whole
// computation shares one snapshot); otherwise each open() or execute() runs in a transaction
// of its own that is committed at once (read-only read committed for open(), read-write for
// execute()). open() on an open dataset does nothing: close it first to run a new text.
class SqlClientDataSet : public ClientDataSet {
public:
    SqlClientDataSet(FbDatabase &connection, QString name);

    void setCommandText(const QString &sql);
    QString commandText() const { return m_commandText; }
    void setParam(const QString &name, const QVariant &value); // ":NAME" placeholders
    void clearParams() { m_params.clear(); }

    void open() override; // runs the query and loads its rows
    int execute(); // runs a command that returns no rows; returns the rows affected

    void setTransaction(FbTransaction *transaction) { m_transaction = transaction; }
    FbTransaction *transaction() const { return m_transaction; }
    FbDatabase &connection() const { return m_connection; }

    // Number of statements run since creation (the benchmarks report it).
    int statementCount() const { return m_statementCount; }

private:
    FbDatabase &m_connection;
    FbTransaction *m_transaction = nullptr;
    QString m_commandText;
    QVariantMap m_params;
    int m_statementCount = 0;
};
