#pragma once

#include "ConsultaSql.h"
#include "DataSetField.h"

#include <QVariant>
#include <vector>

class ProvedorTabelas;

// The rows a query gives: the field definitions a database query dataset would make of its
// columns, and the values, in the order the query fixes (ties, and queries without ORDER BY,
// in ascending order of the grouping, as the server groups by sorting).
struct ResultadoMemoria {
    std::vector<FieldDef> campos;
    std::vector<std::vector<QVariant>> linhas;
};

// Computes a grouped query over the journal (alias P, read up to the date of its
// "P.DATAE <= 'dd.mm.yyyy'" condition) and the tables it left-joins by equalities. Throws
// EnsinoError for what it cannot answer exactly: a query that does not restrict P.BALCO to
// the accounts read, a column the read did not keep, a construct outside the statements' SQL,
// or a text that the server too would fail to read as a number.
ResultadoMemoria avaliaConsulta(const ConsultaSql &consulta, ProvedorTabelas &provedor);
