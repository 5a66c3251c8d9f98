#pragma once

#include "PainelExercicio.h"

#include <QList>

class ClientDataSet;

// The legal minimums of education spending by exercise year, and where each one's figures are
// on the statements. The period check and the exercise panel both read this table: a new law is
// a new row, with the years it applies to.
namespace MinimosLegais {

// Every row, in the order the panel and the check list them.
const QList<MinimoLegal> &todos();
// The rows in force for the exercise `ano`, in the same order.
QList<MinimoLegal> emVigor(int ano);

// The figures one minimum compares, as Quadro 9 prints them (section A's amounts are Brazilian
// text) and as Quadro 1 or Quadro 5 forecast its revenue.
double receita(const MinimoLegal &m, const ClientDataSet &q9a);
double previsao(const MinimoLegal &m, const ClientDataSet &q1, const ClientDataSet &q5a);
// Applied, by FaseDespesa, and the percentage Quadro 9 prints beside the liquidated amount.
double aplicado(const MinimoLegal &m, const ClientDataSet &q9b, FaseDespesa fase);
double percentualLiquidadoImpresso(const MinimoLegal &m, const ClientDataSet &q9b);
// The minimum in reais on the revenue so far: the line Quadro 9 prints for it when it prints
// one, else the percentage of the revenue, rounded to cents.
double minimoSobreArrecadado(const MinimoLegal &m, const ClientDataSet &q9a);

// An amount of Quadro 9's section A (its VALOR column holds Brazilian text).
double valorQ9A(const ClientDataSet &q9a, int seq);

} // namespace MinimosLegais
