#pragma once

#include <QString>

class SqlClientDataSet;

// Runs one statement query through the main data module's shared query dataset cdsClasse
// (close, set the text, open, first) and returns it positioned on the first row.
SqlClientDataSet &AbreConsulta(const QString &sql);

// An amount read from the open query: divided by the generator's unit and rounded to cents.
double ValorConsulta(SqlClientDataSet &consulta, const QString &campo, int divisor);
