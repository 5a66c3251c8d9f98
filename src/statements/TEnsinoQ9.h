#pragma once

class ClientDataSet;
class ContextoCalculo;

// Quadro 9, the summary: revenue bases and legal minimum applications (section A, amounts as
// formatted text) and net expenses with their shares of the revenue (section B), read from
// Quadros 1, 5, 5.1, 6 and 7 of the same computation.
//
// cdsQ9A1: QUADRO, SEQ, GRUPO(100), TITULO(100), VALOR(25); index SEQ.
// cdsQ9B:  QUADRO, ORDEM, GRUPO(255), TITULO(255), EMPENHADO, EMPENHADO_PER, LIQUIDADO,
//          LIQUIDADO_PER, PAGO, PAGO_PER; index ORDEM.
class TEnsinoQ9 {
public:
    TEnsinoQ9() = delete;

    // Returns the linked-resources total that section B divides by.
    static double GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS);
    static void GeraQuadroB(ContextoCalculo &ctx, ClientDataSet &CDS, double totalVinculados);
};
