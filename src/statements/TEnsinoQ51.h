#pragma once

#include "QuadrosCalculados.h"

class ClientDataSet;
class ContextoCalculo;

// Quadro 5.1, the FUNDEF money left over from earlier years: the money to apply, what was
// spent from it and the balance still pending.
//
// cdsQ51A, cdsQ51C: ORDEM, TITULO(80), VALOR (cdsQ51A indexed by ORDEM).
// cdsQ51B: QUADRO, ORDEM, GRUPO(255), SUBGRUPO(255), TITULO(255), DOTACAO, DOTACAO_PER,
//          EMPENHADO, EMPENHADO_PER, LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER (no index).
class TEnsinoQ51 {
public:
    TEnsinoQ51() = delete;
    using TotaisFundef = QuadrosCalculados::TotaisFundef;

    // Balance of earlier years (one query of its own, up to 31 January of Ano) and the
    // investment yield of the exercise (Quadro 2); returns the total to apply.
    static double GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS);
    // Expenses from Quadro 3 as shares of the total to apply; returns the net committed expense.
    static double GeraQuadroB(ContextoCalculo &ctx, ClientDataSet &CDS, double totalAplicar);
    // Total to apply less net committed expense.
    static void GeraQuadroC(ClientDataSet &CDS, const TotaisFundef &totais);
};
