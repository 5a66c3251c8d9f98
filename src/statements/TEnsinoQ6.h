#pragma once

#include "QuadrosCalculados.h"

class ClientDataSet;
class ContextoCalculo;

// Quadro 6, the municipality's own tax revenue against the education spending paid from its
// own sources, with the constitutional minimum of 25 %. Runs no query of its own: Quadros 1,
// 2, 3 and sections B and C of Quadro 5 come from the same computation.
//
// cdsQ6A: ORDEM, GRUPO(80), SUBGRUPO(80), TITULO(80), VALOR1, VALOR2.
// cdsQ6B: ORDEM, GRUPO(80), COLUNA1(80), COLUNA2(80), VALOR1, VALOR2.
// cdsQ6C: QUADRO, ORDEM, GRUPO(255), SUBGRUPO(255), TITULO(255), DOTACAO, DOTACAO_PER,
//         EMPENHADO, EMPENHADO_PER, LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER.
// No index: rows read in the order they are appended.
class TEnsinoQ6 {
public:
    TEnsinoQ6() = delete;
    using ReceitasImpostos = QuadrosCalculados::ReceitasImpostos;

    // Tax revenues and retentions; returns the forecast and collected revenue totals.
    static ReceitasImpostos GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS);
    // 25 % of section A's revenue totals.
    static void GeraQuadroB(ClientDataSet &CDS, const ReceitasImpostos &receitas);
    // Expenses, deductions and net expenses as shares of section A's revenue totals.
    static void GeraQuadroC(ContextoCalculo &ctx, ClientDataSet &CDS, const ReceitasImpostos &receitas);
};
