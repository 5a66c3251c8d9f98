#pragma once

#include "TEnsinoParametros.h"

class ClientDataSet;

// Quadro 9, the summary: revenue bases and legal minimum applications (section A, amounts as
// formatted text) and net expenses with their shares of the revenue (section B), read from
// Quadros 1, 5, 5.1, 6 and 7 computed afresh for the same period.
//
// cdsQ9A1: QUADRO, SEQ, GRUPO(100), TITULO(100), VALOR(25); index SEQ.
// cdsQ9B:  QUADRO, ORDEM, GRUPO(255), TITULO(255), EMPENHADO, EMPENHADO_PER, LIQUIDADO,
//          LIQUIDADO_PER, PAGO, PAGO_PER; index ORDEM.
class TEnsinoQ9 : public TEnsinoParametros<TEnsinoQ9>
{
public:
    TEnsinoQ9() = delete;

    // Sets the linked-resources total that section B divides by.
    static void GeraQuadroA(ClientDataSet &CDS);
    static void GeraQuadroB(ClientDataSet &CDS);

    static double totalVinculados() { return s_totalVinculados; }
    // Forgets the linked-resources total, as at program start.
    static void limpaTotal() { s_totalVinculados = 0; }

private:
    static inline double s_totalVinculados = 0;
};
