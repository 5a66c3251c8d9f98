#pragma once

#include <QString>

class ClientDataSet;

// An amount read from an open statement query: divided by the computation's unit and rounded
// to cents.
double ValorConsulta(ClientDataSet &consulta, const QString &campo, int divisor);
