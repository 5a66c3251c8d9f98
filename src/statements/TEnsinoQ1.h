#pragma once

#include <QList>
#include <QString>

class ClientDataSet;
class ContextoCalculo;

// Quadro 1, the tax and transfer revenue: the reference line engine. Later statements run it
// into a temporary dataset and read its lines by SEQ, so the line numbers are an interface.
//
// Result fields: QUADRO, SEQ, RECEITA(13), TITULO(255), PREV_INICIAL, PREV_ATUAL, ACUMULADO;
// index "QUADRO;SEQ;RECEITA". Reads the context's DataFim and Divisor.
class TEnsinoQ1 {
public:
    TEnsinoQ1() = delete;

    static void GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS);

    // One line: a title line when condPrevInicial is empty, otherwise one row per revenue code
    // found by the four column conditions (any of the last three may be empty).
    static void GeraLinha(ContextoCalculo &ctx, int quadro, int seq, const QString &texto,
        const QString &condPrevInicial, const QString &condPrevAtual, const QString &condRealizado,
        const QString &condDeducoes, ClientDataSet &CDS);

    // A total line and the lines it adds up. The period check proves each total against the
    // same list, so the statement and its check cannot disagree on what a total holds.
    struct Total {
        int linha;
        QList<int> partes;
    };
    // In the order they are summed: every total after the totals it adds up.
    static const QList<Total> &totais();

    // Writes into the total's line (SEQ) the sums of its parts.
    static void SomaLinhas(const Total &total, ClientDataSet &CDS);

    // Defines the result fields when the dataset has none, and opens it.
    static void preparaDataSet(ClientDataSet &CDS);
};
