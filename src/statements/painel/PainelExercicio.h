#pragma once

#include "PedidoCalculo.h"

#include <QDate>
#include <QList>
#include <QString>

// One legal minimum of education spending, in force for a range of exercise years: a share of a
// revenue that must be applied. The period check and the exercise panel read the same table,
// so a new law is a new row.
struct MinimoLegal {
    QString codigo; // "MDE25", "FUNDEB60", "FUNDEB95", "FUNDEB70", "FUNDEB90"
    QString descricao; // "Manutenção e desenvolvimento do ensino (25 %)"
    QString baseLegal; // "Constituição Federal, art. 212"
    double percentual = 0; // 25, 60, 95, 70, 90
    int anoInicial = 0; // first exercise it applies to
    int anoFinal = 9999; // last exercise it applies to
    // The figures it compares, as named constants of the statements' lines (the implementer
    // adds the fields it needs: the revenue base line, the applied line per stage).
    int linhaReceitaQ9 = 0; // Quadro 9, section A (SEQ): the revenue so far it is a share of
    int linhaMinimoQ9 = 0; // Quadro 9, section A (SEQ): the minimum as printed; 0: not printed
    int linhaAplicadaQ9 = 0; // Quadro 9, section B (ORDEM): what was applied
    QString tituloAplicadaQ9; // its TITULO when several lines share the ORDEM; empty: the first
    // Where the yearly forecast of the revenue is: Quadro 1's PREV_ATUAL (SEQ) or Quadro 5's
    // section A VALOR1 (ORDEM), summed over `linhasPrevisao`.
    enum class OrigemPrevisao { Quadro1, Quadro5 };
    OrigemPrevisao origemPrevisao = OrigemPrevisao::Quadro1;
    QList<int> linhasPrevisao;
    QString regraConferencia; // the period check's rule text
};

// The three stages of an expense, in the order the panel shows them.
enum class FaseDespesa { Empenhada = 0, Liquidada = 1, Paga = 2 };

// One minimum at one month-end.
struct SituacaoMinimo {
    QString codigo; // MinimoLegal::codigo
    double receitaBase = 0; // the revenue so far it is a share of
    double receitaPrevista = 0; // the same revenue's updated yearly forecast
    double aplicado[3] = {}; // by FaseDespesa
    double percentualAplicado[3] = {}; // aplicado / receitaBase, in percent
    double minimoSobreArrecadado = 0; // percentual of receitaBase
    double minimoSobrePrevisto = 0; // percentual of receitaPrevista
    double faltaAplicar = 0; // liquidated: what is still to apply by December; 0 when reached
    bool atingido = false;
    // Not reached yet, but the liquidated share of the revenue so far is at least the minimum's.
    bool noRitmo = false;
    QString frase; // "Faltam R$ 1.234.567,89 para o mínimo de 25 %" / "Mínimo atingido com folga de R$ …"
};

// One month of the exercise: the figures as they would be printed for 01/01 to `fim`.
struct MesPainel {
    QDate fim; // the month's last day, or the chosen date in the last month
    bool parcial = false; // the month passes the last posting of the journal
    double receitaImpostos = 0; // Quadro 9's tax revenue base so far
    double receitaFundeb = 0; // Quadro 9's FUNDEB total so far
    QList<SituacaoMinimo> minimos; // in the order of PainelExercicio::minimos
};

// The exercise at a glance, from one computation over one snapshot.
struct PainelExercicio {
    PedidoCalculo pedido; // inicio 01/01 of the year, fim the chosen date
    QList<MinimoLegal> minimos; // in force for the year
    QList<MesPainel> meses; // January to the chosen date's month
    // Every minimum reached or on track at the last month (the command's exit status 0).
    bool emDia = true;
};
