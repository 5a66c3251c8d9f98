#pragma once

// Shared by the tests of the statements built from other statements: a fresh database with
// the main data module on it and its journal at hand, and short ways to read a result row.

#include "CalculoTeste.h"
#include "ClientDataSet.h"
#include "JournalFixture.h"
#include "ModuloDeTeste.h"

#include <QDate>
#include <QString>
#include <QVariant>

struct BaseDeTeste {
    ModuloDeTeste modulo;
    TestDatabase &banco = modulo.database();
    JournalFixture diario { banco };
    Tdm &tdm = modulo.module();
};

// The period of the exercise 2019 up to `fim`, in the given unit.
inline PedidoCalculo periodo2019(const QDate &fim = QDate(2019, 12, 31), int divisor = 1)
{
    return pedido2019(fim, divisor);
}

// The value of `campo` in the first row that passes `filtro` (null when none or null).
inline QVariant valorEm(const ClientDataSet &ds, const QString &filtro, const QString &campo)
{
    return ds.firstValueWhere(campo, filtro);
}

inline double numeroEm(const ClientDataSet &ds, const QString &filtro, const QString &campo)
{
    return ds.firstFloatWhere(campo, filtro);
}
