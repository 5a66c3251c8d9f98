/*
 * Places the expense table on report bands. colunas fixes the four amount/percentage pairs;
 * cabecalho draws their two-line heads, linha a row of fields and totais a row of sums. abertura
 * builds the opening of Quadros 5 and 6, with two subreports over the table heading. Positions are
 * millimetres from a band's top-left; builders that take vertical space return their bottom so
 * callers can set band heights. abertura adds a group on QUADRO, which nests inside any group
 * added to the report before it.
 */
#include "ColunasDespesa.h"

#include "Band.h"
#include "FieldElement.h"
#include "Group.h"
#include "LineElement.h"
#include "ReportFrame.h"
#include "TextElement.h"
#include "TotalElement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double valorWidth = 30.4;
constexpr double percentualWidth = 14.3;
// The height of every text line in the heads and rows.
constexpr double linhaAltura = 3.8;
const QString formatoPercentual = u"0.00 %"_s;
// Sections A and B of the opening: one line tall as laid out, each grows with its rows.
constexpr double secoesTop = 1.0;
constexpr double secoesAltura = 4.0;

// The heading from top, under a rule when `regraAcima`. Returns its bottom.
double cabecalhoDespesas(Band &band, double top, bool regraAcima, const ColunasDespesa::CabecalhoDespesas &c)
{
    if (regraAcima)
        band.addLine({ c.left, top }, { c.right, top });
    band.addText({ c.left, top + 0.6, c.right - c.left, 4.2 }, c.titulo, ReportFrame::font(9.0, true),
        Qt::AlignHCenter);
    // The caption block is 5.2 mm: a 0.6 mm gap, 4.2 mm of text and 0.4 mm below it.
    top += 5.2;
    band.addLine({ c.left, top }, { c.right, top }, c.pesoRegua);
    // When reguaNasColunas is off, right is 0, and cabecalho draws no rule under the column heads.
    return ColunasDespesa::cabecalho(band, top + c.afastamento, c.reguaNasColunas ? c.right : 0.0);
}

} // namespace

const std::vector<ColunasDespesa::Coluna> &ColunasDespesa::colunas()
{
    // linha and totais take each amount box's left from here, but cabecalho and totais keep their
    // own left positions, so moving a column means changing those too.
    static const std::vector<Coluna> list {
        { u"DOTACAO", 93.4, 124.6 },
        { u"EMPENHADO", 139.4, 170.7 },
        { u"LIQUIDADO", 185.5, 216.7 },
        { u"PAGO", 232.0, 263.0 },
    };
    return list;
}

double ColunasDespesa::cabecalho(Band &band, double top, double right)
{
    struct Titulo {
        double left;
        QString primeira;
        QString segunda;
    };
    const Titulo titulos[] = {
        { 93.4, u"Dotação Atualizada"_s, u"(para o Exercício)"_s },
        { 139.4, u"Despesa Empenhada"_s, u"(até o Período)"_s },
        { 185.5, u"Despesa Liquidada"_s, u"(até o Período)"_s },
        { 231.8, u"Despesa Paga"_s, u"(até o Período)"_s },
    };
    // Each head spans its amount and percentage columns, e.g. 93.4 to 138.9 mm for the budget, and
    // the short rule under it is inset 1 mm at each end.
    constexpr double tituloWidth = 45.5;
    const FontStyle negrito = ReportFrame::font(8.0, true);
    for (const Titulo &titulo : titulos) {
        band.addText(
            { titulo.left, top, tituloWidth, linhaAltura }, titulo.primeira, negrito, Qt::AlignHCenter);
        band.addText(
            { titulo.left, top + 3.6, tituloWidth, linhaAltura }, titulo.segunda, negrito, Qt::AlignHCenter);
        band.addLine({ titulo.left + 1.0, top + 7.7 }, { titulo.left + tituloWidth - 1.0, top + 7.7 });
    }
    // The Valor and % captions start 0.5 mm below the short rules at 7.7 mm.
    const double captions = top + 8.2;
    for (const Coluna &coluna : colunas()) {
        band.addText(
            { coluna.valorLeft, captions, valorWidth, linhaAltura }, u"Valor"_s, negrito, Qt::AlignRight);
        band.addText({ coluna.percentualLeft, captions, percentualWidth, linhaAltura }, u"%"_s, negrito,
            Qt::AlignRight);
    }
    // With top 10 the captions sit at 18.2 and the bottom is 18.2 + 3.8 + 0.3 = 22.3, or 22.8 when
    // the rule to right is drawn.
    double bottom = captions + linhaAltura + 0.3;
    if (right > 0.0) {
        band.addLine({ 93.4, bottom }, { right, bottom });
        bottom += 0.5;
    }
    return bottom;
}

std::vector<ReportElement *> ColunasDespesa::linha(Band &band, double top, Qt::Alignment valorAlinhamento)
{
    const FontStyle regular = ReportFrame::font(8.0);
    std::vector<ReportElement *> elementos;
    for (const Coluna &coluna : colunas()) {
        // The percentage field is the amount field's name with _PER appended, e.g. DOTACAO_PER.
        const QString campo = QString::fromUtf16(coluna.campo);
        // The list alternates amount and percentage for each column in colunas order, giving eight
        // elements.
        elementos.push_back(band.addField({ coluna.valorLeft, top, valorWidth, linhaAltura }, campo, regular,
            valorAlinhamento, ReportFrame::formatoValor()));
        elementos.push_back(band.addField({ coluna.percentualLeft, top, percentualWidth, linhaAltura },
            campo + u"_PER"_s, regular, Qt::AlignRight, formatoPercentual));
    }
    return elementos;
}

std::vector<ReportElement *> ColunasDespesa::totais(Band &band, double top, const Group *scope)
{
    // The percentage totals sit a little to the right of the row percentages, narrower.
    constexpr double percentualTotalWidth = 13.5;
    // One left per entry of colunas, walked in step through index.
    const double percentualTotalLeft[] = { 125.4, 171.4, 217.5, 263.8 };
    const FontStyle negrito = ReportFrame::font(8.0, true);
    std::vector<ReportElement *> elementos;
    int index = 0;
    for (const Coluna &coluna : colunas()) {
        const QString campo = QString::fromUtf16(coluna.campo);
        elementos.push_back(band.addTotal({ coluna.valorLeft, top, valorWidth, linhaAltura }, campo, scope,
            negrito, Qt::AlignRight, ReportFrame::formatoValor()));
        TotalElement *percentual
            = band.addTotal({ percentualTotalLeft[index++], top, percentualTotalWidth, linhaAltura },
                campo + u"_PER"_s, scope, negrito, Qt::AlignRight, formatoPercentual);
        // A negative three-digit percentage in bold prints a little smaller rather than lose its sign.
        percentual->setFitsWidth(true);
        elementos.push_back(percentual);
    }
    return elementos;
}

void ColunasDespesa::abertura(ReportFrame &frame, ClientDataSet &dadosA, Secao secaoA, ClientDataSet &dadosB,
    Secao secaoB, const CabecalhoDespesas &cabecalho)
{
    // The opening lives in the header of a group on QUADRO, so it prints at the start of each
    // QUADRO instance; the continuation header repeats only the table heading.
    Group &parte = frame.report().addGroup(u"QUADRO"_s);
    Band &band = parte.header();
    DataSetSource &fonteA = frame.addSource(dadosA);
    // Each section is a subreport over its own source registered with the frame, and the Secao
    // function fills that subreport's bands.
    secaoA(*band.addSubreport({ 0.0, secoesTop, 139.7, secoesAltura }, &fonteA), fonteA);
    DataSetSource &fonteB = frame.addSource(dadosB);
    secaoB(*band.addSubreport({ 151.9, secoesTop, 126.7, secoesAltura }, &fonteB), fonteB);
    // The heading starts 1 mm below the sections' laid-out box (1 + 4 mm), and the band ends 0.5
    // mm under it; taller subreports grow the band and push the heading down.
    band.setHeight(cabecalhoDespesas(band, secoesTop + secoesAltura + 1.0, true, cabecalho) + 0.5);
    Band &continuacao = parte.continuationHeader();
    // No rule is drawn above the caption here, because this header opens a page's body.
    continuacao.setHeight(cabecalhoDespesas(continuacao, 0.0, false, cabecalho) + 0.5);
}

Group &ColunasDespesa::secaoB(Report &subreport, const GeometriaB &g)
{
    const FontStyle negrito = ReportFrame::font(8.0, true);
    const QString valor = ReportFrame::formatoValor();

    Group &grupo = subreport.addGroup(u"GRUPO"_s);
    grupo.header().setHeight(5.6);
    grupo.header().addField(
        { 8.7, g.grupoTop, g.grupoWidth, 4.2 }, u"GRUPO"_s, ReportFrame::font(9.0, true), Qt::AlignHCenter);
    // The rule sits at 5.0 mm in a 5.6 mm header; only its right end and its weight vary between
    // forms.
    grupo.header().addLine({ 8.7, 5.0 }, { g.reguaRight, 5.0 }, g.reguaPeso);

    Band &detail = subreport.detail();
    // Each row stacks two captions at 0.2 mm over their amounts at 3.9 mm inside an 8 mm band.
    detail.setHeight(8.0);
    detail.addField({ 7.9, 0.2, 47.4, 3.8 }, u"COLUNA1"_s, negrito, Qt::AlignRight);
    detail.addField({ 61.1, 0.2, 47.4, 3.8 }, u"COLUNA2"_s, negrito, Qt::AlignRight);
    detail.addField(
        { 8.2, 3.9, g.valor1Width, 3.8 }, u"VALOR1"_s, ReportFrame::font(8.0), Qt::AlignRight, valor);
    detail.addField({ 61.1, 3.9, 47.4, 3.8 }, u"VALOR2"_s, ReportFrame::font(8.0), Qt::AlignRight, valor);
    return grupo;
}
