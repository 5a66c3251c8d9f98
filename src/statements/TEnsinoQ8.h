#pragma once

class ClientDataSet;
class ContextoCalculo;

// Quadro 8, the estimate of the ten-day transfers: did the money entering the education bank
// accounts reach 25 % of the tax revenue (Quadro 1's line 50)?
//
// cdsQ8: QUADRO, SEQ, TITULO(255), VALOR(25) — amounts kept as text in the process's number
// format. No index.
class TEnsinoQ8 {
public:
    TEnsinoQ8() = delete;

    static void GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS);

    // Defines the four fields (the report module declares them up front). Leaves it inactive.
    static void defineCampos(ClientDataSet &CDS);
};
