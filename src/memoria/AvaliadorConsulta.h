#pragma once

#include "ConsultaSql.h"
#include "DataSetField.h"

#include <QString>
#include <QVariant>
#include <optional>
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
// or a text that the server could fail to read as a number on any row it may test (those the
// period leaves out too, and those an earlier condition already rejected).
ResultadoMemoria avaliaConsulta(const ConsultaSql &consulta, ProvedorTabelas &provedor);

// The boundary of the evaluation: the rows of the query text, or nothing (with the reason in
// `motivo`) when the evaluation cannot be sure to give the database's answer: a construct it
// does not know, an account or a column the read lacks, or a value the database would fail to
// convert (the database then fails with its own message, or answers). Never a different answer.
std::optional<ResultadoMemoria> tentaAvaliar(const QString &sql, ProvedorTabelas &provedor, QString *motivo);
