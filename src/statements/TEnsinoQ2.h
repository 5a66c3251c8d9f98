#pragma once

#include <QString>

class ClientDataSet;
class ContextoCalculo;

// Quadro 2, the revenues earmarked for education (section 1 other earmarks, section 2 FUNDEB).
//
// Result fields: QUADRO, SEQ, TITULO(255), FONGRUPO(3), FONGRUPODESC(70), VINGRUPO(3),
// VINCODIGO(3), VINCODIGONOME(70), CODRE(13), CATEC(13), NOMRE(60), PREV_INICIAL, PREV_ATUAL,
// ACUMULADO; index "QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE". Reads the context's DataFim and Divisor.
class TEnsinoQ2 {
public:
    TEnsinoQ2() = delete;

    // The workstation's forecast option (by budget or by collection schedule) changes no figure,
    // so the computation does not take it.
    static void GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS);

    static void GeraLinha(ContextoCalculo &ctx, int quadro, int seq, const QString &texto,
        const QString &condPrevInicial, const QString &condPrevAtual, const QString &condRealizado,
        const QString &condDeducoes, ClientDataSet &CDS);

    static void preparaDataSet(ClientDataSet &CDS);
};
