#pragma once

#include "QuadrosCalculados.h"

#include <QList>
#include <QString>

class ClientDataSet;
class ContextoCalculo;

// The generators of the ten statements, read together as the schema of their results: each
// computes its statement from an explicit context into the datasets it is given, through static
// operations only. QuadrosCalculados runs each of them once per computation.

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

// Quadro 4, the cash, bank and investment movement of education money: part A by bank account
// (PCASP 1111...), part B by source of funds (control accounts 8211...). No total lines: the
// report forms the subtotals.
//
// Result fields: QUADRO, SEQ, ADM(3), FONGRUPO(3), FONGRUPODESC(70), UG, NOMEEMPRESA(80),
// GRUPO(60), TITULO(255), VINGRUPO(3), VINCODIGO(3), VINCODIGONOME(70), BANCO(3), AGENCIA(6),
// CONTA(12), CONTANOME(16), SALDO_ANT, ENTRADAS, SAIDAS, SALDO, TIPO(3), TIPOANT(3);
// index "UG;ADM;SEQ;FONGRUPO;GRUPO;TITULO;VINGRUPO;VINCODIGO". Reads the context's DataFim and Divisor.
class TEnsinoQ4 {
public:
    TEnsinoQ4() = delete;

    static void GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS);

    // One line: opening, inflow and outflow statements merged by account key, then the
    // closing pass over every row computed so far. In part B the outflow column is computed
    // with the inflow condition.
    static void GeraMovimento(ContextoCalculo &ctx, int quadro, int seq, const QString &grupo,
        const QString &titulo, const QString &condAbertura, const QString &condEntradas,
        const QString &condSaidas, ClientDataSet &CDS);

    static void preparaDataSet(ClientDataSet &CDS);
};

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

// Quadro 5.1, the FUNDEF money left over from earlier years: the money to apply, what was
// spent from it and the balance still pending.
//
// cdsQ51A, cdsQ51C: ORDEM, TITULO(80), VALOR (cdsQ51A indexed by ORDEM).
// cdsQ51B: QUADRO, ORDEM, GRUPO(255), SUBGRUPO(255), TITULO(255), DOTACAO, DOTACAO_PER,
//          EMPENHADO, EMPENHADO_PER, LIQUIDADO, LIQUIDADO_PER, PAGO, PAGO_PER (no index).
class TEnsinoQ51 {
public:
    TEnsinoQ51() = delete;
    using TotaisFundef = QuadrosCalculados::TotaisFundef;

    // Balance of earlier years (one query of its own, up to 31 January of Ano) and the
    // investment yield of the exercise (Quadro 2); returns the total to apply.
    static double GeraQuadroA(ContextoCalculo &ctx, ClientDataSet &CDS);
    // Expenses from Quadro 3 as shares of the total to apply; returns the net committed expense.
    static double GeraQuadroB(ContextoCalculo &ctx, ClientDataSet &CDS, double totalAplicar);
    // Total to apply less net committed expense.
    static void GeraQuadroC(ClientDataSet &CDS, const TotaisFundef &totais);
};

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
