/*
 * Builds the panel's chart descriptions from a PainelExercicio: a percentage chart per legal
 * minimum, each with Empenhado, Liquidado and Pago series, then a chart of monthly revenues set
 * against the liquidated amounts applied to MDE and FUNDEB. Every chart takes its month labels,
 * partial flags and note from preencheMeses and its axis from ajustaEixo, which rounds through
 * escala. The window and the printed page draw the same descriptions, reading marcas() and
 * textoEixo() for the axis.
 */
#include "GraficoPainel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor corEmpenhado(0x2f, 0x5f, 0xa8);
const QColor corLiquidado(0xe0, 0x7b, 0x1f);
const QColor corPago(0x3a, 0x8f, 0x3a);

const QString notaParcial = u"* mês parcial: passa do último lançamento do diário"_s;

// Month labels, partial flags and the note, shared by every chart of one panel.
void preencheMeses(const PainelExercicio &painel, DescricaoGrafico &grafico)
{
    bool algumParcial = false;
    for (const MesPainel &mes : painel.meses) {
        // A partial month's label gets a trailing "*", and parciais gets a flag at the same index,
        // so both lists line up with painel.meses.
        grafico.meses << GraficoPainel::mesAbreviado(mes.fim.month()) + (mes.parcial ? u"*"_s : QString());
        grafico.parciais << mes.parcial;
        algumParcial = algumParcial || mes.parcial;
    }
    if (algumParcial)
        grafico.nota = notaParcial;
}

void ajustaEixo(DescricaoGrafico &grafico)
{
    // Starting from the minimum's value keeps the minimum line inside the axis even when every
    // series stays below it.
    double maior = grafico.minimo ? grafico.minimo->valor : 0.0;
    double menor = 0.0;
    for (const SerieGrafico &serie : grafico.series)
        for (double valor : serie.valores) {
            maior = std::max(maior, valor);
            menor = std::min(menor, valor);
        }
    // A little room above the highest point, so that a line at the minimum is not the frame.
    const auto [maximo, passo] = GraficoPainel::escala(maior * 1.05);
    grafico.eixoMaximo = maximo;
    grafico.passo = passo;
    // A negative month (a reversal larger than the year's postings) stays inside the axis.
    grafico.eixoMinimo = menor < 0 ? -std::ceil(-menor / passo) * passo : 0.0;
}

QString percentualTexto(double valor)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Whole numbers show no decimals and the rest show two, Brazilian style: 25 gives "25 %" and
    // 18.5 gives "18,50 %".
    return brasil.toString(valor, 'f', valor == std::floor(valor) ? 0 : 2) + u" %"_s;
}

DescricaoGrafico percentuais(const PainelExercicio &painel, int indice)
{
    const MinimoLegal &minimo = painel.minimos.at(indice);
    DescricaoGrafico grafico;
    grafico.titulo = minimo.descricao;
    grafico.percentual = true;
    grafico.legendaEixo = u"% da receita"_s;
    preencheMeses(painel, grafico);
    const struct {
        FaseDespesa fase;
        QString nome;
        QColor cor;
    } fases[] = {
        { FaseDespesa::Empenhada, u"Empenhado"_s, corEmpenhado },
        { FaseDespesa::Liquidada, u"Liquidado"_s, corLiquidado },
        { FaseDespesa::Paga, u"Pago"_s, corPago },
    };
    for (const auto &fase : fases) {
        SerieGrafico serie { fase.nome, fase.cor, {} };
        for (const MesPainel &mes : painel.meses)
            serie.valores << (indice < mes.minimos.size()
                    ? mes.minimos.at(indice).percentualAplicado[static_cast<int>(fase.fase)]
                    : 0.0);
        grafico.series << serie;
    }
    grafico.minimo = LinhaMinimo { minimo.percentual, u"Mínimo de "_s + percentualTexto(minimo.percentual) };
    ajustaEixo(grafico);
    return grafico;
}

// The minimum whose applied amount a revenue line is compared with: the constitutional one for
// the taxes, the FUNDEB one with the largest share (what the fund applied in all) for the fund.
int minimoAplicado(const PainelExercicio &painel, const QString &prefixo)
{
    // Stays -1 when no code starts with the prefix, and the caller then adds no series; among
    // equal percentages the first one is kept.
    int escolhido = -1;
    for (int i = 0; i < painel.minimos.size(); ++i)
        if (painel.minimos.at(i).codigo.startsWith(prefixo)
            && (escolhido < 0 || painel.minimos.at(i).percentual > painel.minimos.at(escolhido).percentual))
            escolhido = i;
    return escolhido;
}

DescricaoGrafico receitaEAplicacao(const PainelExercicio &painel)
{
    DescricaoGrafico grafico;
    grafico.titulo = u"Receitas e aplicação liquidada no exercício"_s;
    grafico.percentual = false;
    grafico.legendaEixo = textoUnidade(painel.pedido.unidade);
    preencheMeses(painel, grafico);
    SerieGrafico impostos { u"Impostos"_s, QColor(0x2f, 0x5f, 0xa8), {} };
    SerieGrafico fundeb { u"FUNDEB"_s, QColor(0x7b, 0x4f, 0xa8), {} };
    for (const MesPainel &mes : painel.meses) {
        impostos.valores << mes.receitaImpostos;
        fundeb.valores << mes.receitaFundeb;
    }
    // Series go in the order Impostos, MDE aplicado, FUNDEB, FUNDEB aplicado, which the legend and
    // the drawing follow.
    grafico.series << impostos;
    const auto aplicado = [&](int indice, const QString &nome, const QColor &cor) {
        if (indice < 0)
            return;
        SerieGrafico serie { nome, cor, {} };
        for (const MesPainel &mes : painel.meses)
            serie.valores << (indice < mes.minimos.size()
                    ? mes.minimos.at(indice).aplicado[static_cast<int>(FaseDespesa::Liquidada)]
                    : 0.0);
        grafico.series << serie;
    };
    aplicado(minimoAplicado(painel, u"MDE"_s), u"MDE aplicado"_s, QColor(0xe0, 0x7b, 0x1f));
    grafico.series << fundeb;
    aplicado(minimoAplicado(painel, u"FUNDEB"_s), u"FUNDEB aplicado"_s, QColor(0x3a, 0x8f, 0x3a));
    ajustaEixo(grafico);
    return grafico;
}

} // namespace

QString DescricaoGrafico::textoEixo(double valor) const
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    if (percentual)
        return percentualTexto(valor);
    return brasil.toString(valor, 'f', 0);
}

QList<double> DescricaoGrafico::marcas() const
{
    QList<double> lista;
    if (passo <= 0)
        return lista;
    // qRound absorbs floating-point error in the division: from -10 to 30 in steps of 5 gives 8
    // steps, so 9 marks.
    const int quantas = qRound((eixoMaximo - eixoMinimo) / passo);
    for (int i = 0; i <= quantas; ++i)
        lista << eixoMinimo + i * passo;
    return lista;
}

namespace GraficoPainel {

QList<DescricaoGrafico> graficos(const PainelExercicio &painel)
{
    QList<DescricaoGrafico> lista;
    for (int i = 0; i < painel.minimos.size(); ++i)
        lista << percentuais(painel, i);
    lista << receitaEAplicacao(painel);
    return lista;
}

std::pair<double, double> escala(double maior)
{
    // A highest value of zero, a negative one or NaN gives a default axis from 0 to 1 in quarter
    // steps.
    if (!(maior > 0))
        return { 1.0, 0.25 };
    // The smallest round step (1, 2, 2.5 or 5 times a power of ten) that covers `maior` in at
    // most eight steps.
    const double potencia = std::pow(10.0, std::floor(std::log10(maior / 8.0)));
    for (double fator : { 1.0, 2.0, 2.5, 5.0, 10.0 }) {
        const double passo = fator * potencia;
        // The 1e-9 keeps an exact multiple from being pushed up by rounding: 40 / 5 stays at 8
        // steps and is not counted as 9.
        const double passos = std::ceil(maior / passo - 1e-9);
        if (passos <= 8)
            return { passos * passo, passo };
    }
    return { 10.0 * potencia * 8, 10.0 * potencia };
}

QString mesAbreviado(int mes)
{
    static const QString nomes[] = { u"jan"_s, u"fev"_s, u"mar"_s, u"abr"_s, u"mai"_s, u"jun"_s, u"jul"_s,
        u"ago"_s, u"set"_s, u"out"_s, u"nov"_s, u"dez"_s };
    // A month number outside 1 to 12 gives an empty string.
    return mes >= 1 && mes <= 12 ? nomes[mes - 1] : QString();
}

} // namespace GraficoPainel
