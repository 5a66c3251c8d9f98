#pragma once

#include <QString>

class ClientDataSet;
class ContextoCalculo;

// Quadro 7, the linked (earmarked) education revenues other than FUNDEB and FUNDEF, per
// source group and application code: collected, left from earlier years, committed,
// liquidated, paid and available. Merges Quadros 2, 4 (twice) and 3 computed afresh.
//
// cdsQ7: QUADRO, SEQ, TITULO(255), FONGRUPO(3), FONGRUPODESC(70), VINGRUPO(3), VINCODIGO(3),
// VINCODIGONOME(70), ARRECADADO, SALDO_ANT, EMPENHADO, LIQUIDADO, PAGO, DISPONIVEL; the
// report's dataset also carries the calculated SOMAF, SOMAH, SOMAJ, SOMAL (defineCampos).
class TEnsinoQ7 {
public:
    TEnsinoQ7() = delete;

    static void GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS);

    // Defines the fourteen data fields and, when `comSomas`, the four calculated fields with
    // their handler. Leaves the dataset inactive.
    static void defineCampos(ClientDataSet &CDS, bool comSomas);

    // The calculation handler: SOMAF = SALDO_ANT + ARRECADADO and SOMAH, SOMAJ, SOMAL = SOMAF
    // less committed, liquidated and paid, each rounded to cents.
    static void calculaSomas(ClientDataSet &CDS);

    // Rows are merged on this key (compared as text, empty matching empty).
    static QString chave();
};
