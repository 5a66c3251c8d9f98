#pragma once

#include "CalculoTeste.h"
#include "ClientDataSet.h"
#include "ModuloDeTeste.h"

#include <QStringList>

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
