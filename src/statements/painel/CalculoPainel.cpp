/*
 * Builds the exercise panel from one CalculoPeriodo run covering 1 January to the chosen date.
 * Inside that run's callback, each month-end gets its own computation context on the first
 * context's source, so every month reuses the same journal read. For each month, calculaMes pulls
 * Quadro 9, Quadro 1 and Quadro 5 figures through MinimosLegais, and situacao turns one minimum's
 * figures into reached or on-track flags and a sentence. cancelado and aoCalcularMes are only read
 * during executa, so they must be set before it. After the run, emDia sums up the last month.
 */
#include "CalculoPainel.h"

#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "LeituraMemoria.h"
#include "LinhasQuadros.h"
#include "MinimosLegais.h"
#include "QuadrosCalculados.h"

#include <QLocale>
#include <QVariant>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Half a cent: amounts equal when printed to the cent are equal.
constexpr double kMeioCentavo = 0.005;

// The last posting date of the journal, in the computation's snapshot: the months after its
// month are those the posting check refuses as a statement (it compares the months only).
QDate ultimoLancamento(FbTransaction &transacao)
{
    // MAX gives one row even on an empty journal; a value that holds no date becomes an invalid
    // QDate, which executa reads as every month partial.
    FbQuery q(transacao, u"SELECT MAX(P.DATAE) FROM CONDIA_TCE P"_s);
    q.execute();
    if (!q.next())
        return {};
    const QVariant v = q.value(0);
    // The column may come back as a date-time or as a date; both reduce to the day.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

} // namespace

CalculoPainel::CalculoPainel(Tdm &modulo, PedidoCalculo pedido)
    : m_modulo(modulo)
    , m_pedido(std::move(pedido))
{
    // With an invalid fim the start is left as requested, and fimDosMeses then yields no month at
    // all.
    if (m_pedido.fim.isValid())
        m_pedido.inicio = QDate(m_pedido.fim.year(), 1, 1);
}

std::optional<CalculoPeriodo::Recusa> CalculoPainel::confere() const
{
    return CalculoPeriodo::confereDatas(m_pedido);
}

QList<QDate> CalculoPainel::fimDosMeses(const QDate &ate)
{
    QList<QDate> fins;
    if (!ate.isValid())
        return fins;
    // Example: ate = 15/03/2024 gives 31/01/2024, 29/02/2024 (daysInMonth counts the leap day) and
    // then 15/03/2024 itself, because the last entry is always ate, month-end or not.
    for (int mes = 1; mes < ate.month(); ++mes) {
        const QDate primeiro(ate.year(), mes, 1);
        fins << QDate(ate.year(), mes, primeiro.daysInMonth());
    }
    fins << ate;
    return fins;
}

QString CalculoPainel::textoValor(double valor, Unidade unidade)
{
    return u"R$ "_s + ApoioQuadros::formataValor(valor)
        + (unidade == Unidade::Milhar ? u" mil"_s : QString());
}

SituacaoMinimo CalculoPainel::situacao(const MinimoLegal &minimo, double receitaBase, double receitaPrevista,
    const double (&aplicado)[3], double minimoSobreArrecadado, Unidade unidade)
{
    using ApoioQuadros::r2;
    SituacaoMinimo s;
    s.codigo = minimo.codigo;
    s.receitaBase = receitaBase;
    s.receitaPrevista = receitaPrevista;
    for (int fase = 0; fase < 3; ++fase) {
        s.aplicado[fase] = aplicado[fase];
        // A zero revenue gives 0 % instead of dividing by zero.
        s.percentualAplicado[fase] = receitaBase == 0 ? 0 : aplicado[fase] / receitaBase * 100;
    }
    s.minimoSobreArrecadado = minimoSobreArrecadado;
    s.minimoSobrePrevisto = r2(receitaPrevista * minimo.percentual / 100);
    // The year's minimum is on the forecast; once the revenue collected passes the forecast, on
    // what was collected: the revenue of the year will be at least that.
    const double meta = std::max(s.minimoSobrePrevisto, s.minimoSobreArrecadado);
    const double liquidado = aplicado[int(FaseDespesa::Liquidada)];
    // Half a cent of tolerance: with meta 1 000,00, a liquidated 999,996 counts as reached
    // (999,996 + 0,005 ≥ 1 000).
    s.atingido = liquidado + kMeioCentavo >= meta;
    s.faltaAplicar = s.atingido ? 0 : r2(meta - liquidado);
    // On track is measured against the minimum on collected revenue, not against meta. Example:
    // forecast minimum 250 000, minimum on collected 100 000, liquidated 120 000 gives not
    // reached, on track, and 130 000 still to apply.
    s.noRitmo = !s.atingido && liquidado + kMeioCentavo >= minimoSobreArrecadado;
    // Brazilian formatting: 25 prints as "25" and 12.5 as "12,5".
    const QString percentual = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(minimo.percentual);
    s.frase = s.atingido
        ? u"Mínimo atingido com folga de %1"_s.arg(textoValor(std::max(0.0, r2(liquidado - meta)), unidade))
        : u"Faltam %1 para o mínimo de %2 %"_s.arg(textoValor(s.faltaAplicar, unidade), percentual);
    return s;
}

MesPainel CalculoPainel::calculaMes(ContextoCalculo &ctx, const QList<MinimoLegal> &minimos)
{
    namespace Q9 = LinhasQuadros::Q9;
    const QuadrosCalculados::Quadro9 &q9 = QuadrosCalculados::quadro9(ctx);
    const ClientDataSet &q1 = QuadrosCalculados::quadro1(ctx);
    const ClientDataSet &q5a = QuadrosCalculados::quadro5(ctx).A;
    MesPainel mes;
    mes.fim = ctx.pedido.fim;
    mes.receitaImpostos = MinimosLegais::valorQ9A(q9.A, Q9::kATotalImpostos);
    mes.receitaFundeb = MinimosLegais::valorQ9A(q9.A, Q9::kATotalFundeb);
    for (const MinimoLegal &m : minimos) {
        // The array follows FaseDespesa's values (0, 1, 2), which situacao uses as indexes.
        const double aplicado[3] = { MinimosLegais::aplicado(m, q9.B, FaseDespesa::Empenhada),
            MinimosLegais::aplicado(m, q9.B, FaseDespesa::Liquidada),
            MinimosLegais::aplicado(m, q9.B, FaseDespesa::Paga) };
        mes.minimos << situacao(m, MinimosLegais::receita(m, q9.A), MinimosLegais::previsao(m, q1, q5a),
            aplicado, MinimosLegais::minimoSobreArrecadado(m, q9.A), ctx.pedido.unidade);
    }
    return mes;
}

PainelExercicio CalculoPainel::executa()
{
    PainelExercicio painel;
    painel.pedido = m_pedido;
    // The minimums come from fim's year and serve every month, so each month's minimos list lines
    // up with painel.minimos by index.
    painel.minimos = MinimosLegais::emVigor(m_pedido.fim.year());

    CalculoPeriodo calculo(m_modulo, m_pedido);
    calculo.contas = DefinicaoQuadro::find(u"9"_s)->contas;
    calculo.cancelado = cancelado;
    // In memory the journal read keeps each row's month: every month-end before the chosen
    // date is then taken from that one read.
    calculo.aoLer = [](LeituraMemoria &leitura) { leitura.guardaMeses(); };
    // Quadro 1 joins the revenue names on the undotted codes, as its print does.
    calculo.atualizaCodigosReceita();
    // The callback runs on the computation's transaction; the value kept is what
    // comandosExecutados later reports.
    m_comandos = calculo.executa([&](ContextoCalculo &ctx, FbTransaction &transacao) {
        const QDate ultimo = ultimoLancamento(transacao);
        for (const QDate &fim : fimDosMeses(m_pedido.fim)) {
            if (aoCalcularMes)
                aoCalcularMes(int(painel.meses.size()));
            MesPainel mes;
            // The chosen date's month reuses ctx itself. Earlier months get a fresh context on the
            // same source, with only fim changed.
            if (fim == ctx.pedido.fim) {
                mes = calculaMes(ctx, painel.minimos);
            } else {
                PedidoCalculo pedidoMes = m_pedido;
                pedidoMes.fim = fim;
                ContextoCalculo ctxMes(ctx.fonte(), pedidoMes);
                mes = calculaMes(ctxMes, painel.minimos);
            }
            // Only months are compared: with a last posting on 28/06, July onward is partial.
            mes.parcial = !ultimo.isValid() || fim.month() > ultimo.month();
            painel.meses << mes;
        }
    });
    // With no months, emDia keeps its default of true.
    if (!painel.meses.isEmpty()) {
        const MesPainel &ultimoMes = painel.meses.last();
        painel.emDia = std::all_of(ultimoMes.minimos.cbegin(), ultimoMes.minimos.cend(),
            [](const SituacaoMinimo &s) { return s.atingido || s.noRitmo; });
    }
    return painel;
}
