/*
 * Lays out Quadro 5.1 with cdsQ51B as the main rows. The QUADRO group's header holds a subreport
 * on cdsQ51A and, below it, the caption and column headings of the expense table, so all of these
 * print at each change of QUADRO. The rows group by GRUPO, kept together, and by SUBGRUPO, and
 * print with the shared ColunasDespesa columns. The summary holds a second subreport on cdsQ51C,
 * and linhasTituloValor gives both subreports the same bold caption-and-amount rows.
 */
#include "RelatorioQuadro51.h"

#include "ColunasDespesa.h"
#include "FieldElement.h"
#include "Group.h"
#include "LineElement.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double pageLeft = 5.6;
constexpr double pageRight = 278.6;
// Passed to addLine for the rules under the section titles and the expense caption; all other
// rules use the default.
constexpr double espessa = 1.5;

// The rows of section A or C: caption and amount, both bold.
void linhasTituloValor(Report &report)
{
    // Sets up the detail band of whichever report it receives, so sections A and C share one row
    // layout.
    const FontStyle negrito = ReportFrame::font(8.0, true);
    Band &detail = report.detail();
    detail.setHeight(4.0);
    detail.addField({ 8.7, 0.0, 89.2, 3.8 }, u"TITULO"_s, negrito);
    detail.addField(
        { 100.3, 0.0, 24.3, 3.8 }, u"VALOR"_s, negrito, Qt::AlignRight, ReportFrame::formatoValor());
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro51::cria(TdmBase &module)
{
    // The court's footer says "Aplicação" where the title says "Aplicações".
    auto frame = ReportFrame::paraQuadro(module, u"5.1"_s, u"cdsQ51B"_s,
        { .anexo = u"Anexo V.1"_s,
            .versao = ReportFrame::versaoDoFormulario(
                u"Aplicação com Recursos do FUNDEF - "_s + module.definicao().subtituloRelatorio(), u"5.1"_s),
            .left = pageLeft,
            .width = pageRight - pageLeft,
            .subtituloFonte = ReportFrame::font(11.0) });
    Report &report = frame->report();
    const FontStyle grupoFonte = ReportFrame::font(9.0, true);

    // The part prints once: section A, then the heading of the expense table below it.
    Group &parte = report.addGroup(u"QUADRO"_s);
    Band &cabecalho = parte.header();
    // The subreport's box height, also used to place what comes after it: y = 1.0 + 4.0 + 1.0 =
    // 6.0 for the rule under section A.
    constexpr double subreportHeight = 4.0;
    Report *secaoA = cabecalho.addSubreport(
        { 0.0, 1.0, 139.7, subreportHeight }, &frame->addSource(module.dataSet(u"cdsQ51A"_s)));
    secaoA->title().setHeight(6.0);
    secaoA->title().addText(
        { 8.7, 0.3, 120.0, 4.2 }, u"RECEITAS DE EXERCÍCIOS ANTERIORES NÃO APLICADAS"_s, grupoFonte);
    secaoA->title().addLine({ 5.6, 5.0 }, { 5.6 + 123.0, 5.0 }, espessa);
    linhasTituloValor(*secaoA);

    double y = 1.0 + subreportHeight + 1.0;
    cabecalho.addLine({ pageLeft, y }, { pageRight, y });
    cabecalho.addText({ pageLeft, y + 0.6, pageRight - pageLeft, 4.2 }, u"DESPESAS COM RECURSOS DO FUNDEF"_s,
        grupoFonte, Qt::AlignHCenter);
    // 6.0 + 5.2 puts the second rule at 11.2. The column headings start 0.8 below it, at 12.0, and
    // cabecalho returns where they end; that value plus 0.5 becomes the band's height.
    y += 5.2;
    cabecalho.addLine({ pageLeft, y }, { pageRight, y }, espessa);
    y = ColunasDespesa::cabecalho(cabecalho, y + 0.8, pageRight);
    cabecalho.setHeight(y + 0.5);

    Group &grupo = report.addGroup(u"GRUPO"_s);
    grupo.setKeepsTogether(true);
    grupo.header().setHeight(6.0);
    grupo.header().addField(
        { pageLeft, 0.6, pageRight - pageLeft, 4.2 }, u"GRUPO"_s, grupoFonte, Qt::AlignHCenter);
    grupo.header().addLine({ pageLeft, 5.3 }, { pageRight, 5.3 }, espessa);

    // Printed even without a caption: the group then opens with an empty line over a rule.
    Group &subgrupo = report.addGroup(u"SUBGRUPO"_s);
    subgrupo.header().setHeight(5.6);
    subgrupo.header().addField({ pageLeft, 0.5, 87.3, 4.2 }, u"SUBGRUPO"_s, grupoFonte, Qt::AlignHCenter);
    // Unlike Quadro 5, there is no print handler here, and the rule spans the full page width.
    subgrupo.header().addLine({ pageLeft, 5.0 }, { pageRight, 5.0 });

    Band &detail = report.detail();
    detail.setHeight(4.0);
    detail.addField({ pageLeft, 0.0, 87.0, 3.8 }, u"TITULO"_s, ReportFrame::font(8.0), Qt::AlignHCenter);
    ColunasDespesa::linha(detail, 0.0, Qt::AlignHCenter);

    // The pending balance after the table; the frame's signatures follow below it.
    Band &summary = report.summary();
    constexpr double summaryHeight = 5.0;
    // Placed 1.0 down in a 5.0 band, so the subreport box is 4.0 high and runs from 0 to
    // pageRight.
    Report *secaoC = summary.addSubreport(
        { 0.0, 1.0, pageRight, summaryHeight - 1.0 }, &frame->addSource(module.dataSet(u"cdsQ51C"_s)));
    secaoC->title().setHeight(2.5);
    secaoC->title().addLine({ 5.3, 0.5 }, { 5.3 + 123.0, 0.5 }, espessa);
    secaoC->title().addLine({ pageLeft, 1.8 }, { pageRight, 1.8 });
    linhasTituloValor(*secaoC);
    summary.setHeight(summaryHeight);
    return frame;
}
