#pragma once

#include <QString>

// The period and unit of one computation, as the generators' SQL reads them.
struct PeriodoParametros {
    QString Ano; // exercise year, four digits
    QString DataIni; // SQL date literal: 'dd.mm.yyyy' with the quotes
    QString DataFim; // SQL date literal: 'dd.mm.yyyy' with the quotes
    int Divisor = 1; // 1 for R$1, 1000 for R$1000
};
