/*
 * Builds the Quadro 9 statement over cdsQ9B, with section A placed in the QUADRO group's header as
 * two side-by-side subreports over cdsQ9A1 and cdsQ9A2, each added as a source of the frame.
 * colunaA() builds one such subreport and is called once per column; only the left call passes the
 * subtitle, so only that column draws the caption and rule across the page. Section B then groups
 * the rows of cdsQ9B by GRUPO, with captions over six right-aligned columns of amounts and
 * percentages and a rule closing each group.
 */
#include "RelatorioQuadro9.h"

#include "FieldElement.h"
#include "Group.h"
#include "LineElement.h"
#include "ReportFonts.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double pageLeft = 18.8;
constexpr double pageRight = 274.4;
constexpr double tituloAltura = 7.0;
constexpr double subreportTop = 1.0;
// Both subreports share this top and height inside the QUADRO header, whose height is derived from
// them below.
constexpr double subreportHeight = 4.0;

// One column of section A. Both columns have a title band of the same height so that they
// start level; only the left one carries the caption (the statement's subtitle), centred over both.
void colunaA(Band &band, double left, double width, DataSetSource &source, const QString &legenda)
{
    // An empty caption marks the right column.
    const bool esquerda = !legenda.isEmpty();
    Report *report = band.addSubreport({ left, subreportTop, width, subreportHeight }, &source);
    report->title().setHeight(tituloAltura);
    if (esquerda) {
        // Measured from the subreport's own left edge, which for the left column is pageLeft, so
        // 274.4 − 18.8 = 255.6 reaches the page's right edge across both columns.
        const double span = pageRight - pageLeft;
        report->title().addText(
            { 0.0, 0.5, span, 5.0 }, legenda, ReportFrame::font(11.0, true), Qt::AlignHCenter);
        report->title().addLine({ 0.0, 6.0 }, { span, 6.0 });
    }

    Group &grupo = report->addGroup(u"GRUPO"_s);
    grupo.header().setHeight(4.8);
    // The right column's caption is a size smaller; it stands on the same baseline as "Valor".
    const FontStyle valorFonte = ReportFrame::font(9.0, true);
    const FontStyle grupoFonte = ReportFrame::font(esquerda ? 9.0 : 8.0, true);
    // For the left column both fonts are 9-point and grupoTop is 0.4; in the right one the 8-point
    // caption has the smaller ascent and moves down by the difference.
    const double grupoTop = 0.4 + ReportFonts::ascentMm(valorFonte) - ReportFonts::ascentMm(grupoFonte);
    grupo.header().addField({ 0.0, grupoTop, 90.5, 4.2 }, u"GRUPO"_s, grupoFonte);
    grupo.header().addText({ 91.3, 0.4, 30.4, 4.2 }, u"Valor"_s, valorFonte, Qt::AlignRight);
    grupo.footer().setHeight(1.5);
    // The rule spans 0 to 121.7, the right edge of the Valor box (91.3 + 30.4).
    grupo.footer().addLine({ 0.0, 0.5 }, { 121.7, 0.5 });

    const FontStyle regular = ReportFrame::font(8.0);
    report->detail().setHeight(4.0);
    report->detail().addField({ 0.0, 0.0, 90.2, 3.8 }, u"TITULO"_s, regular);
    report->detail().addField({ 90.8, 0.0, 31.0, 3.8 }, u"VALOR"_s, regular, Qt::AlignRight);
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro9::cria(TdmBase &module)
{
    // The court's form spells this title its own way ("Em"), unlike the statement list; the
    // subtitle heads section A instead.
    const QString titulo = u"Quadro Resumo da Aplicação Em Educação"_s;
    auto frame = ReportFrame::paraQuadro(module, u"9"_s, u"cdsQ9B"_s,
        { .anexo = u"Anexo IX"_s,
            .titulo = titulo,
            .versao = ReportFrame::versaoDoFormulario(
                          titulo + u" "_s + module.definicao().subtituloRelatorio(), u"9"_s)
                + u" "_s,
            .left = pageLeft,
            .width = pageRight - pageLeft });
    Report &report = frame->report();
    const FontStyle grupoFonte = ReportFrame::font(9.0, true);

    Group &parte = report.addGroup(u"QUADRO"_s);
    // Left column at pageLeft, 125.7 wide; the right one at 152.1, 132.6 wide. Each subreport
    // reads from the source that addSource returns.
    colunaA(parte.header(), pageLeft, 125.7, frame->addSource(module.dataSet(u"cdsQ9A1"_s)),
        module.definicao().subtituloRelatorio());
    colunaA(parte.header(), 152.1, 132.6, frame->addSource(module.dataSet(u"cdsQ9A2"_s)), {});
    // 1.0 + 4.0 + 2.0 = 7.0, leaving 2.0 under the subreports.
    parte.header().setHeight(subreportTop + subreportHeight + 2.0);

    Group &grupo = report.addGroup(u"GRUPO"_s);
    Band &grupoHeader = grupo.header();
    grupoHeader.setHeight(5.0);
    grupoHeader.addField({ pageLeft, 0.5, 83.6, 4.2 }, u"GRUPO"_s, grupoFonte);
    struct Caption {
        double left;
        double width;
        QString texto;
    };
    // Caption right edges match their fields': Empenhado ends at 120.1 + 29.9 = 150.0, as
    // EMPENHADO does at 119.6 + 30.4; the % captions use the exact boxes of their fields.
    const Caption captions[] = {
        { 120.1, 29.9, u"Empenhado"_s },
        { 150.5, 20.1, u"%"_s },
        { 171.7, 29.9, u"Liquidado"_s },
        { 202.1, 20.1, u"%"_s },
        { 223.6, 29.9, u"Pago"_s },
        { 254.3, 20.1, u"%"_s },
    };
    for (const Caption &caption : captions)
        grupoHeader.addText(
            { caption.left, 0.5, caption.width, 4.2 }, caption.texto, grupoFonte, Qt::AlignRight);
    grupo.footer().setHeight(1.5);
    grupo.footer().addLine({ pageLeft, 0.5 }, { pageRight, 0.5 });

    // TITULO adds no bands; it only asks that each of its groups be kept together.
    report.addGroup(u"TITULO"_s).setKeepsTogether(true);

    const FontStyle regular = ReportFrame::font(8.0);
    const QString valor = ReportFrame::formatoValor();
    const QString percentual = u"0.00 %"_s;
    Band &detail = report.detail();
    detail.setHeight(4.0);
    detail.addField({ pageLeft, 0.0, 83.6, 3.8 }, u"TITULO"_s, regular);
    detail.addField({ 119.6, 0.0, 30.4, 3.8 }, u"EMPENHADO"_s, regular, Qt::AlignRight, valor);
    detail.addField({ 150.5, 0.0, 20.1, 3.8 }, u"EMPENHADO_PER"_s, regular, Qt::AlignRight, percentual);
    detail.addField({ 171.2, 0.0, 30.4, 3.8 }, u"LIQUIDADO"_s, regular, Qt::AlignRight, valor);
    detail.addField({ 202.1, 0.0, 20.1, 3.8 }, u"LIQUIDADO_PER"_s, regular, Qt::AlignRight, percentual);
    detail.addField({ 223.0, 0.0, 30.4, 3.8 }, u"PAGO"_s, regular, Qt::AlignRight, valor);
    detail.addField({ 254.3, 0.0, 20.1, 3.8 }, u"PAGO_PER"_s, regular, Qt::AlignRight, percentual);
    return frame;
}
