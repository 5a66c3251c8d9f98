#pragma once

#include "TEnsinoParametros.h"

class ClientDataSet;

// Quadro 5, the FUNDEB money received against what was spent from it. Runs no query of its
// own: every figure is read from Quadros 1, 2 and 3 computed afresh for the same period.
//
// cdsQ5A: ORDEM, GRUPO(80), SUBGRUPO(80), TITULO(80), VALOR1, VALOR2.
// cdsQ5B: ORDEM, GRUPO(80), COLUNA1(80), COLUNA2(80), VALOR1, VALOR2.
// cdsQ5C: QUADRO, ORDEM, GRUPO(255), SUBGRUPO(255), TITULO(255), DOTACAO, DOTACAO_PER,
//         EMPENHADO, EMPENHADO_PER, LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER.
// No index: rows read in the order they are appended.
class TEnsinoQ5 : public TEnsinoParametros<TEnsinoQ5>
{
public:
    TEnsinoQ5() = delete;

    // FUNDEB revenues; also keeps the revenue totals that section C divides by.
    static void GeraQuadroA(ClientDataSet &CDS);
    // Retentions and the gain or loss of the municipality.
    static void GeraQuadroB(ClientDataSet &CDS);
    // Expenses paid with FUNDEB money. Its percentages use the totals of the most recent
    // GeraQuadroA of the run: without one they stay empty.
    static void GeraQuadroC(ClientDataSet &CDS);

    // Revenue totals of the most recent GeraQuadroA (0 before the first one).
    static double receitaPrevista() { return s_receitaPrevista; }
    static double receitaArrecadada() { return s_receitaArrecadada; }
    static double receitaArrecadadaSemArredondar() { return s_receitaArrecadadaSemArredondar; }
    // Forgets the revenue totals, as at program start.
    static void limpaReceitas();

private:
    static inline double s_receitaPrevista = 0;
    static inline double s_receitaArrecadada = 0;
    static inline double s_receitaArrecadadaSemArredondar = 0;
};
