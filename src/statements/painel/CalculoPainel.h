#pragma once

#include "CalculoPeriodo.h"
#include "PainelExercicio.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>

class ContextoCalculo;
class Tdm;

// The exercise at a glance: for each month-end from January up to a chosen date, Quadro 9's
// figures as they would be printed for 1 January to that month-end, and for each legal minimum
// in force what was applied and what is still to apply. One computation over one snapshot: one
// computation context per month-end, all answered by the same source, so that in memory the
// journal is read once and each month-end is taken from that read.
class CalculoPainel {
public:
    // `pedido.fim` is the chosen date; the panel starts on 1 January of its year whatever
    // `pedido.inicio` says.
    CalculoPainel(Tdm &modulo, PedidoCalculo pedido);

    // Asked before every query; true stops the computation with CalculoCancelado.
    std::function<bool()> cancelado;
    // Hears the index of each month (0: January) before it is computed, for a progress bar.
    std::function<void(int)> aoCalcularMes;

    // The date checks every period passes (a year, valid dates, in the exercise). The posting
    // check does not refuse the panel: the months it would refuse are computed and marked
    // partial.
    std::optional<CalculoPeriodo::Recusa> confere() const;

    // Computes the panel. Database errors propagate as EnsinoError; a cancel as CalculoCancelado.
    PainelExercicio executa();

    const PedidoCalculo &pedido() const { return m_pedido; }
    // Statement queries the last computation sent to the database.
    int comandosExecutados() const { return m_comandos; }

    // The last day of each month from January to the month of `ate`, the last one being `ate`.
    static QList<QDate> fimDosMeses(const QDate &ate);
    // One month's figures from the statements of one computation context.
    static MesPainel calculaMes(ContextoCalculo &ctx, const QList<MinimoLegal> &minimos);
    // Where one minimum stands: the revenue so far and its forecast, what was applied by stage
    // (FaseDespesa), the minimum on the revenue so far as the statement gives it. Amounts in
    // the request's unit.
    static SituacaoMinimo situacao(const MinimoLegal &minimo, double receitaBase, double receitaPrevista,
        const double (&aplicado)[3], double minimoSobreArrecadado, Unidade unidade);
    // "R$ 1.234.567,89" (" mil" after it in thousands), Brazilian whatever the process locale.
    static QString textoValor(double valor, Unidade unidade);

private:
    Tdm &m_modulo;
    PedidoCalculo m_pedido;
    int m_comandos = 0;
};
