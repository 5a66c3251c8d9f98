#pragma once

#include "TEnsinoParametros.h"

class ClientDataSet;

// Quadro 5.1, the FUNDEF money left over from earlier years: the money to apply, what was
// spent from it and the balance still pending.
//
// cdsQ51A, cdsQ51C: ORDEM, TITULO(80), VALOR (cdsQ51A indexed by ORDEM).
// cdsQ51B: QUADRO, ORDEM, GRUPO(255), SUBGRUPO(255), TITULO(255), DOTACAO, DOTACAO_PER,
//          EMPENHADO, EMPENHADO_PER, LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER (no index).
class TEnsinoQ51 : public TEnsinoParametros<TEnsinoQ51>
{
public:
    TEnsinoQ51() = delete;

    // Balance of earlier years (one query of its own, up to 31 January of Ano) and the
    // investment yield of the exercise (Quadro 2); sets the total to apply.
    static void GeraQuadroA(ClientDataSet &CDS);
    // Expenses from Quadro 3 as shares of the total to apply; sets the net committed expense.
    static void GeraQuadroB(ClientDataSet &CDS);
    // Total to apply less net committed expense, as the last A and B of the run left them.
    static void GeraQuadroC(ClientDataSet &CDS);

    static double totalAplicar() { return s_totalAplicar; }
    static double despesaLiquidaEmpenhada() { return s_despesaLiquidaEmpenhada; }
    // Forgets both values, as at program start.
    static void limpaTotais();

private:
    static inline double s_totalAplicar = 0;
    static inline double s_despesaLiquidaEmpenhada = 0;
};
