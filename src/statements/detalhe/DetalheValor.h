#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

// Where a printed amount sits: the statement, its result dataset, the line (the row's SEQ or
// ORDEM, and QUADRO for a statement printed in parts) and the amount's field.
struct EnderecoValor {
    QString quadro; // "1", "5.1", ... as DefinicaoQuadro::numero
    QString dataSet; // "cdsQ3", "cdsQ5A", ...
    int quadroParte = 0; // the row's QUADRO field, 0 when the dataset has none
    int linha = 0; // the row's SEQ, or ORDEM where the section numbers its lines so
    QString campo; // "EMPENHADO", "VALOR2", ...
    // Which of the rows holding that line, in the dataset's order, from 0: Quadros 2, 3, 4 and 7
    // print several rows under one SEQ (one per classification or account).
    int ocorrencia = 0;

    friend bool operator==(const EnderecoValor &, const EnderecoValor &) = default;
};

// One journal row behind an amount. Amounts in cents.
struct LancamentoDetalhe {
    // Its columns, in the order the row query selects them and the rows window lists them.
    enum Coluna {
        Data,
        Lancamento,
        Conta,
        Receita,
        ReceitaNome,
        Funcao,
        Subfuncao,
        Categoria,
        Vinculo,
        Fonte,
        Debito,
        Credito,
        Valor,
        Colunas
    };

    qint64 id = 0;
    QDate data;
    QString conta; // P.BALCO
    QString receita; // revenue code
    QString receitaNome;
    QString funcao;
    QString subfuncao;
    QString categoria; // economic category
    QString vinculo; // earmark group and code
    QString fonte; // source of resources
    qint64 debito = 0;
    qint64 credito = 0;
    qint64 valor = 0; // signed as the line counts it (its part's sign included)
};

// The rows one query contributes to the amount: a phase of a line of this statement, or of a
// line of another statement the amount is built from.
struct ParcelaValor {
    QString origem; // "Quadro 1 — 0050 TOTAL DAS RECEITAS" : the line the rows land in first
    int sinal = 1; // how the amount counts this part (+1 or -1)
    QString condicoes; // the query's conditions in plain Portuguese words
    QString sql; // the row query as run (the log and the tests read it)
    std::vector<LancamentoDetalhe> lancamentos;
    qint64 totalCentavos = 0; // sum of lancamentos[].valor
    // The query's own amount for these rows (its sign included), which the statement read. It
    // differs from totalCentavos only when the query's sum is null for the group (every debit,
    // or every credit, of its rows is null): the statement then reads nothing of them.
    qint64 consultaCentavos = 0;
    bool somaNula = false; // that is why it differs
};

// The answer to "which journal rows make this amount".
struct DetalheValor {
    EnderecoValor endereco;
    QString tituloQuadro; // "QUADRO 3 - ..." as the statement list names it
    QString tituloLinha; // the line's caption as printed
    QString tituloColuna; // the column's caption as printed
    double impresso = 0; // the amount as the statement printed it (in its unit)
    int divisor = 1;
    QList<ParcelaValor> parcelas;
    double total = 0; // the rows' sum divided by the unit and rounded as the statement rounds
    // Empty when total equals impresso to the cent; otherwise the Portuguese text the window
    // and the command line show instead of a silent list.
    QString divergencia;
};
