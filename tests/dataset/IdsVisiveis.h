#pragma once

#include "ClientDataSet.h"

#include <QList>

// The ID of every row the data set shows (its filter and order applied), first to last; what a
// test of the cursor, the filters or the order compares. The cursor ends past the last row.
inline QList<int> idsVisiveis(ClientDataSet &ds)
{
    QList<int> ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids << ds.asInteger(QStringLiteral("ID"));
    return ids;
}
