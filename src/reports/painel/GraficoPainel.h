#pragma once

#include "painel/PainelExercicio.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One line of a chart: a value per month of the exercise.
struct SerieGrafico {
    QString nome; // the legend's text
    QColor cor;
    QList<double> valores; // one per month, January first
};

// The horizontal line a percentage chart is read against.
struct LinhaMinimo {
    double valor = 0;
    QString legenda; // "Mínimo de 25 %"
};

// What one chart of the panel shows, computed once from the panel and drawn alike by the window
// (Qt Charts) and the printed page (QPainter): nothing here knows how it is drawn.
struct DescricaoGrafico {
    QString titulo;
    bool percentual = true; // values in percent of a revenue; otherwise amounts in the unit
    QString legendaEixo; // "% da receita" / "R$ 1"
    QStringList meses; // "jan" ... ; a partial month carries a trailing "*"
    QList<bool> parciais; // per month
    QList<SerieGrafico> series;
    std::optional<LinhaMinimo> minimo;
    double eixoMinimo = 0;
    double eixoMaximo = 0;
    double passo = 0; // between the axis' marks
    QString nota; // under the chart: what the "*" means; empty when no month is partial

    // The text of an axis mark: "25 %" or "1.234.567", the Brazilian way whatever the locale.
    QString textoEixo(double valor) const;
    // The axis' marks from eixoMinimo to eixoMaximo.
    QList<double> marcas() const;
};

namespace GraficoPainel {

// Per minimum of the exercise, in the panel's order, the percentage applied by month at each
// stage of the expense against the minimum; then the revenues and what was applied of them.
QList<DescricaoGrafico> graficos(const PainelExercicio &painel);

// An axis from 0 to a round value not below `maior`, in at most eight round steps: {maximum, step}.
std::pair<double, double> escala(double maior);

// "jan" ... "dez" whatever the locale.
QString mesAbreviado(int mes);

} // namespace GraficoPainel
