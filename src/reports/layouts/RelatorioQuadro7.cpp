/*
 * Builds the Quadro 7 statement over cdsQ7 through ReportFrame::paraQuadro, then fills its report:
 * column headings in the QUADRO group's header, a header row with totals for each FONGRUPO and
 * each VINCODIGO, one detail line per row, and a summary. One static table of ten columns drives
 * the headings, the detail amounts and every row of totals, so each column keeps the same box and
 * field in all of them. totais() and cabecalhoColunas() only fill the bands they are handed;
 * cria() decides the group order and which group each row of totals belongs to.
 */
#include "RelatorioQuadro7.h"

#include "FieldElement.h"
#include "Group.h"
#include "LegendasVaos.h"
#include "LineElement.h"
#include "ReportFonts.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "TotalElement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double pageLeft = 4.0;
constexpr double pageRight = 278.0;
// Each column is 19.05 wide while columns start about 19.6 apart, so neighbours keep a small gap;
// e.g. ARRECADADO covers 81.2 to 100.25 and SALDO_ANT starts at 100.8.
constexpr double colunaWidth = 19.05;
constexpr double linhaAltura = 3.4;
// Committed beyond what is available gives negative balances: they print with their minus sign,
// so that every total is the sum of its printed column.
const QString comSinal = ReportFrame::formatoValor();

// One amount column: its left edge, the dataset field it prints and totals, and one or two heading
// lines stacked from the top.
struct Coluna {
    double left;
    QString campo;
    QStringList titulo;
};

// Built once on first call and shared by the headings, the detail band and every row of totals;
// the list order is the left-to-right print order.
const std::vector<Coluna> &colunas()
{
    static const std::vector<Coluna> list {
        { 81.2, u"ARRECADADO"_s, { u"Arrecadação"_s, u"no Exercício"_s } },
        { 100.8, u"SALDO_ANT"_s, { u"Saldo de Exerc."_s, u"Anteriores"_s } },
        { 120.4, u"SOMAF"_s, { u"Total"_s } },
        { 140.0, u"EMPENHADO"_s, { u"Despesa"_s, u"Empenhada"_s } },
        { 159.5, u"SOMAH"_s, { u"Rec.Vinc. A"_s, u"Empenhar"_s } },
        { 179.1, u"LIQUIDADO"_s, { u"Despesa"_s, u"Liquidada"_s } },
        { 198.7, u"SOMAJ"_s, { u"Rec.Vinc. A"_s, u"Liquidar"_s } },
        { 218.3, u"PAGO"_s, { u"Despesa Paga"_s } },
        { 238.1, u"SOMAL"_s, { u"Rec.Vinc. a "_s, u"Pagar"_s } },
        { 258.0, u"DISPONIVEL"_s, { u"Disponibilidade"_s } },
    };
    return list;
}

// Totals of hundreds of millions in bold are wider than the columns: they print a little smaller
// rather than lose a digit.
void totais(Band &band, double top, const Group *scope, const FontStyle &font)
{
    // One total per column, right-aligned in the same box and format as its detail field, with
    // `scope` passed through as the group it belongs to.
    for (const Coluna &coluna : colunas())
        band.addTotal({ coluna.left, top, colunaWidth, linhaAltura }, coluna.campo, scope, font,
                Qt::AlignRight, comSinal)
            ->setFitsWidth(true);
}

void cabecalhoColunas(Band &band)
{
    const FontStyle negrito = ReportFrame::font(7.0, true);
    // Each span gives a left and a right edge; DISPONIBILIDADES runs from 81.2 to 139.4, over
    // ARRECADADO, SALDO_ANT and SOMAF.
    legendasVaos(band, 0.5, linhaAltura, negrito,
        { { 4.0, 80.2, u"VINCULAÇÃO"_s }, { 81.2, 139.4, u"DISPONIBILIDADES"_s },
            { 140.0, 257.2, u"EXECUÇÃO DA DESPESA X RECURSOS FINANCEIROS VINCULADOS"_s },
            { 258.0, 277.5, u"DISPON."_s } });
    // Rule between the span captions and the column titles that start at 4.9.
    band.addLine({ pageLeft, 4.3 }, { pageRight, 4.3 });

    constexpr double titulosTop = 4.9;
    band.addText({ 4.0, titulosTop, 12.0, linhaAltura }, u"Fonte"_s, negrito);
    band.addText({ 4.0, titulosTop + linhaAltura, 12.0, linhaAltura }, u"Recurso"_s, negrito);
    band.addText({ 17.5, titulosTop, 12.0, linhaAltura }, u"Cód."_s, negrito);
    band.addText({ 17.5, titulosTop + linhaAltura, 12.0, linhaAltura }, u"Aplic."_s, negrito);
    // Headings end where their column ends and keep clear of the one before: a wide one prints
    // smaller rather than touch its neighbour.
    constexpr double folga = 0.8;
    // Each heading line sits at titulosTop plus its index times 3.4; its box starts 0.8 in and is
    // 18.25 wide, so it ends at left + 19.05, the column's right edge. One-line headings such as
    // Total take only the first line.
    for (const Coluna &coluna : colunas())
        for (qsizetype linha = 0; linha < coluna.titulo.size(); ++linha)
            band.addText({ coluna.left + folga, titulosTop + linha * linhaAltura, colunaWidth - folga,
                             linhaAltura },
                    coluna.titulo.at(linha), negrito, Qt::AlignRight)
                ->setFitsWidth(true);
    // Below two heading lines: 4.9 + 2 × 3.4 + 0.4 = 12.1 for the rule, and the band is 12.7 tall,
    // leaving 0.6 under the rule.
    const double bottom = titulosTop + 2 * linhaAltura + 0.4;
    band.addLine({ pageLeft, bottom }, { pageRight, bottom });
    band.setHeight(bottom + 0.6);
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro7::cria(TdmBase &module)
{
    // The whole header on the title's line.
    const QString titulo = module.definicao().tituloUmaLinha();
    // The page runs from 4.0 to 278.0, a width of 274.0, which every rule in this file spans.
    auto frame = ReportFrame::paraQuadro(module, u"7"_s, u"cdsQ7"_s,
        { .anexo = u"Anexo VII"_s,
            .titulo = titulo,
            .versao = ReportFrame::versaoDoFormulario(titulo, u"7"_s, u" "_s),
            .left = pageLeft,
            .width = pageRight - pageLeft });
    Report &report = frame->report();
    const FontStyle regular = ReportFrame::font(7.0);
    const FontStyle negrito = ReportFrame::font(7.0, true);

    Group &parte = report.addGroup(u"QUADRO"_s);
    parte.setStartsNewPage(true);
    // A long statement keeps its column headings on every page.
    parte.setReprintsHeader(true);
    cabecalhoColunas(parte.header());

    // Added with no bands of its own here; it only takes its place in the group order, as VINGRUPO
    // does below.
    report.addGroup(u"TITULO"_s);

    Group &fonte = report.addGroup(u"FONGRUPO"_s);
    Band &fonteHeader = fonte.header();
    fonteHeader.setHeight(3.8);
    fonteHeader.addField({ 4.0, 0.2, 8.0, linhaAltura }, u"FONGRUPO"_s, regular);
    fonteHeader.addField({ 12.4, 0.2, 67.7, linhaAltura }, u"FONGRUPODESC"_s, regular)->setFitsWidth(true);
    // The totals share the header's top of 0.2, so they print on the line of the source's code and
    // description.
    totais(fonteHeader, 0.2, &fonte, negrito);

    report.addGroup(u"VINGRUPO"_s);

    Group &codigo = report.addGroup(u"VINCODIGO"_s);
    Band &codigoHeader = codigo.header();
    codigoHeader.setHeight(3.8);
    // The application header repeats VINGRUPO at 12.4, indented from the source code at 4.0.
    codigoHeader.addField({ 12.4, 0.2, 8.0, linhaAltura }, u"VINGRUPO"_s, regular);
    codigoHeader.addField({ 20.9, 0.2, 9.0, linhaAltura }, u"VINCODIGO"_s, regular);
    codigoHeader.addField({ 30.2, 0.2, 50.3, linhaAltura }, u"VINCODIGONOME"_s, regular)->setFitsWidth(true);
    totais(codigoHeader, 0.2, &codigo, negrito);

    Band &detail = report.detail();
    detail.setHeight(3.6);
    // Detail rows repeat all three keys, with a dash at 29.1 between the code and the title at
    // 30.4.
    detail.addField({ 5.6, 0.1, 6.5, linhaAltura }, u"FONGRUPO"_s, regular);
    detail.addField({ 12.4, 0.1, 8.0, linhaAltura }, u"VINGRUPO"_s, regular);
    detail.addField({ 20.9, 0.1, 8.0, linhaAltura }, u"VINCODIGO"_s, regular);
    detail.addText({ 29.1, 0.1, 1.3, linhaAltura }, u"-"_s, regular);
    detail.addField({ 30.4, 0.1, 50.0, linhaAltura }, u"TITULO"_s, regular)->setFitsWidth(true);
    // Same boxes and format as the totals but, unlike them, not shrunk to fit.
    for (const Coluna &coluna : colunas())
        detail.addField(
            { coluna.left, 0.1, colunaWidth, linhaAltura }, coluna.campo, regular, Qt::AlignRight, comSinal);

    Band &summary = report.summary();
    // A rule at 0.5, then the caption and the totals from 1.4; totais() gets no group here.
    summary.setHeight(5.0);
    summary.addLine({ pageLeft, 0.5 }, { pageRight, 0.5 });
    // The caption is a size larger than the totals and stands on their baseline.
    const FontStyle totalFonte = ReportFrame::font(8.0, true);
    const double totaisTop = 1.4;
    // Moved by the ascent difference of the 7-point totals and the 8-point caption: the larger
    // ascent lifts the caption so both baselines fall at 1.4 plus the totals' ascent.
    summary.addText(
        { 30.4, totaisTop + ReportFonts::ascentMm(negrito) - ReportFonts::ascentMm(totalFonte), 20.0, 3.8 },
        u"TOTAL:"_s, totalFonte);
    totais(summary, totaisTop, nullptr, negrito);
    return frame;
}
