#pragma once

#include "CalculoTeste.h"
#include "ClientDataSet.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QStringList>
#include <memory>

// A test database with the main data module attached to it as `dm`, the way the program runs
// the statements.
class StatementDatabase {
public:
    StatementDatabase()
        : m_previous(dm)
    {
        m_module.connectTo(m_database.params());
        dm = &m_module;
    }
    ~StatementDatabase()
    {
        dm = m_previous;
        m_module.Conexao.detach();
    }
    StatementDatabase(const StatementDatabase &) = delete;
    StatementDatabase &operator=(const StatementDatabase &) = delete;

    TestDatabase &database() { return m_database; }
    Tdm &module() { return m_module; }

private:
    TestDatabase m_database;
    Tdm m_module;
    Tdm *m_previous;
};

// The rows of a result, one text per row in cursor order: the named fields joined by "|",
// amounts with two decimals (a null amount as "null"), texts as they are (null as empty). Compares whole
// results in one QCOMPARE.
inline QStringList dumpRows(ClientDataSet &cds, const QStringList &fields)
{
    QStringList rows;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList cells;
        for (const QString &field : fields) {
            const int index = cds.fieldIndex(field);
            const bool amount = cds.fieldDef(index).type == FieldType::Float;
            if (amount && cds.isNull(field))
                cells << QStringLiteral("null");
            else if (amount)
                cells << QString::number(cds.asFloat(field), 'f', 2);
            else
                cells << cds.asString(field);
        }
        rows << cells.join(u'|');
    }
    return rows;
}
