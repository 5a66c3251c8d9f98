#pragma once

#include <QString>

class ClientDataSet;
class ContextoCalculo;

// Quadro 3, the budget expenditure on education (function 12): section 1 the typical
// sub-functions (361-368), section 2 the atypical ones (122, 128, 306).
//
// Result fields: QUADRO, SEQ, FUNCAO(3), SUBFUNCAO(3), FUNCAONOME(70), TITULO(255),
// FONGRUPO(3), FONGRUPODESC(70), VINGRUPO(3), VINCODIGO(3), VINCODIGONOME(70), CATEC(13),
// NOME(60), INICIAL, ATUALIZADO, EMPENHADO, LIQUIDADO, PAGO;
// index "QUADRO;FUNCAO;SUBFUNCAO;FONGRUPO;VINGRUPO;VINCODIGO;CATEC". Reads the context's DataFim and Divisor.
class TEnsinoQ3 {
public:
    TEnsinoQ3() = delete;

    // QUADRO "3" (the Quadro 3 print) leaves out category 3.3.90.47.12 and the application
    // modalities 71, 73 and 74 from the execution columns; any other value (the later
    // statements pass empty text) keeps them.
    static void GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS, const QString &QUADRO);

    static void GeraLinha(ContextoCalculo &ctx, int quadro, int seq, const QString &texto,
        const QString &condInicial, const QString &condAtualizado, const QString &condEmpenhado,
        const QString &condLiquidado, const QString &condPago, ClientDataSet &CDS);

    static void preparaDataSet(ClientDataSet &CDS);
};
