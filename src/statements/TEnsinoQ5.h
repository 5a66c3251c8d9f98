#pragma once

#include "QuadrosCalculados.h"

class ClientDataSet;
class ContextoCalculo;

// Quadro 5, the FUNDEB money received against what was spent from it. Runs no query of its
// own: every figure is read from Quadros 1, 2 and 3 of the same computation.
//
// cdsQ5A: ORDEM, GRUPO(80), SUBGRUPO(80), TITULO(80), VALOR1, VALOR2.
// cdsQ5B: ORDEM, GRUPO(80), COLUNA1(80), COLUNA2(80), VALOR1, VALOR2.
// cdsQ5C: QUADRO, ORDEM, GRUPO(255), SUBGRUPO(255), TITULO(255), DOTACAO, DOTACAO_PER,
//         EMPENHADO, EMPENHADO_PER, LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER.
// No index: rows read in the order they are appended.
class TEnsinoQ5 {
public:
    TEnsinoQ5() = delete;
    using ReceitasFundeb = QuadrosCalculados::ReceitasFundeb;

    // FUNDEB revenues; returns the revenue totals that section C divides by.
    static ReceitasFundeb GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS);
    // Retentions and the gain or loss of the municipality.
    static void GeraQuadroB(ContextoCalculo &ctx, ClientDataSet &CDS);
    // Expenses paid with FUNDEB money, as shares of section A's revenue totals (empty
    // percentages when a total is zero).
    static void GeraQuadroC(ContextoCalculo &ctx, ClientDataSet &CDS, const ReceitasFundeb &receitas);
};
