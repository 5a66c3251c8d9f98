#pragma once

#include "TEnsinoParametros.h"

class ClientDataSet;

// Quadro 6, the municipality's own tax revenue against the education spending paid from its
// own sources, with the constitutional minimum of 25 %. Runs no query of its own: Quadros 1,
// 2, 3 and sections B and C of Quadro 5 are computed afresh for the same period.
//
// cdsQ6A: ORDEM, GRUPO(80), SUBGRUPO(80), TITULO(80), VALOR1, VALOR2.
// cdsQ6B: ORDEM, GRUPO(80), COLUNA1(80), COLUNA2(80), VALOR1, VALOR2.
// cdsQ6C: QUADRO, ORDEM, GRUPO(255), SUBGRUPO(255), TITULO(255), DOTACAO, DOTACAO_PER,
//         EMPENHADO, EMPENHADO_PER, LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER.
// No index: rows read in the order they are appended.
class TEnsinoQ6 : public TEnsinoParametros<TEnsinoQ6>
{
public:
    TEnsinoQ6() = delete;

    // Tax revenues and retentions; sets the forecast and collected revenue totals.
    static void GeraQuadroA(ClientDataSet &CDS);
    // 25 % of the revenue totals of the last GeraQuadroA.
    static void GeraQuadroB(ClientDataSet &CDS);
    // Expenses, deductions and net expenses as shares of the revenue totals.
    static void GeraQuadroC(ClientDataSet &CDS);

    static double receitaPrevista() { return s_receitaPrevista; }
    static double receitaArrecadada() { return s_receitaArrecadada; }
    // Forgets the revenue totals, as at program start.
    static void limpaReceitas();

private:
    static inline double s_receitaPrevista = 0;
    static inline double s_receitaArrecadada = 0;
};
