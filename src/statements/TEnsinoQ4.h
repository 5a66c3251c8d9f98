#pragma once

#include <QString>

class ClientDataSet;
class ContextoCalculo;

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
