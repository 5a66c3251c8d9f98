/*
 * Lays out Quadro 6. ColunasDespesa::abertura receives cdsQ6A and cdsQ6B with secaoA and secaoB,
 * and then the cdsQ6C rows print under GRUPO and SUBGRUPO headers that carry their totals from
 * ColunasDespesa::totais. Print handlers compare trimmed text exactly to decide what shows. They
 * hide the budget columns for the DEDUÇÕES and DESPESAS LÍQUIDAS groups, and hide subgroup headers
 * for DESPESAS LÍQUIDAS, DESPESAS TOTAIS and blank subgroups. They also hide the rows of one named
 * subgroup. Section A adds a subtotal for the RECEITAS subgroup only and a net total per group,
 * and section B ends with a caption-only TOTAL (25%) line.
 */
#include "RelatorioQuadro6.h"

#include "ColunasDespesa.h"
#include "FieldElement.h"
#include "Group.h"
#include "LineElement.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "TotalElement.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr double pageLeft = 5.6;
constexpr double pageRight = 278.6;
constexpr double espessa = 1.5;
// Retentions are stored negative and print so: the net total is the sum of the printed rows.
const QString comSinal = ReportFrame::formatoValor();

// Every comparison below goes through here, so leading or trailing spaces in the data never
// prevent a match.
QString aparado(const DataSetSource &source, const QString &field)
{
    return source.value(field).toString().trimmed();
}

// Builds one total line: a rule over the amounts, the caption, and VALOR1 and VALOR2 summed over
// scope. It also sets the band's height to 5.5.
void totalLinha(Band &band, const QString &caption, const Group &scope)
{
    const FontStyle negrito = ReportFrame::font(8.0, true);
    band.setHeight(5.5);
    band.addLine({ 70.4, 0.5 }, { 124.6, 0.5 });
    band.addText({ 8.5, 1.2, 50.0, 3.8 }, caption, negrito);
    band.addTotal({ 70.9, 1.2, 26.2, 3.8 }, u"VALOR1"_s, &scope, negrito, Qt::AlignRight, comSinal);
    band.addTotal({ 98.4, 1.2, 26.2, 3.8 }, u"VALOR2"_s, &scope, negrito, Qt::AlignRight, comSinal);
}

// Section A: the revenue base, its subtotal and the net total.
void secaoA(Report &subreport, DataSetSource &source)
{
    const FontStyle negrito = ReportFrame::font(8.0, true);
    const FontStyle regular = ReportFrame::font(8.0);

    Group &grupo = subreport.addGroup(u"GRUPO"_s);
    Band &header = grupo.header();
    header.setHeight(14.0);
    header.addField({ 8.7, 0.3, 116.7, 4.2 }, u"GRUPO"_s, ReportFrame::font(9.0, true), Qt::AlignHCenter);
    header.addLine({ 8.7, 5.0 }, { 125.4, 5.0 }, espessa);
    header.addText({ 65.6, 5.6, 31.5, 3.8 }, u"Previsão Atualizada"_s, negrito, Qt::AlignRight);
    header.addText({ 99.0, 5.6, 25.7, 3.8 }, u"Arrecadação"_s, negrito, Qt::AlignRight);
    header.addText({ 99.0, 9.2, 25.7, 3.8 }, u"até o Período"_s, negrito, Qt::AlignRight);
    header.addLine({ 69.1, 13.3 }, { 69.1 + 56.6, 13.3 });
    totalLinha(grupo.footer(), u"Receitas Líquidas"_s, grupo);

    Group &subgrupo = subreport.addGroup(u"SUBGRUPO"_s);
    totalLinha(subgrupo.footer(), u"Subtotal"_s, subgrupo);
    // Only the RECEITAS subgroup shows a subtotal. The group footer's totals are scoped to the
    // group, so rows from every subgroup still reach the net total.
    subgrupo.footer().setBeforePrint(
        [&source](Band &footer) { footer.setVisible(aparado(source, u"SUBGRUPO"_s) == u"RECEITAS"_s); });

    Band &detail = subreport.detail();
    detail.setHeight(4.0);
    detail.addField({ 8.5, 0.0, 61.1, 3.8 }, u"TITULO"_s, regular);
    detail.addField({ 70.4, 0.0, 26.7, 3.8 }, u"VALOR1"_s, regular, Qt::AlignRight, comSinal);
    detail.addField({ 97.9, 0.0, 26.7, 3.8 }, u"VALOR2"_s, regular, Qt::AlignRight, comSinal);
}

// Section B: the minimum application, two captioned amounts per row, and its total.
void secaoB(Report &subreport, DataSetSource & /*source*/)
{
    // Keeps the group that ColunasDespesa::secaoB returns so it can be given a footer. That footer
    // holds only the caption, no amounts.
    Group &grupo = ColunasDespesa::secaoB(subreport, { 0.3, 100.5, 109.2, espessa, 47.4 });
    grupo.footer().setHeight(5.0);
    grupo.footer().addText({ 7.9, 0.5, 60.0, 4.2 }, u"TOTAL (25%)"_s, ReportFrame::font(9.0, true));
}

// An exact, case-sensitive match against a short list; an empty list always gives false.
bool umDe(const QString &text, std::initializer_list<QString> values)
{
    return std::find(values.begin(), values.end(), text) != values.end();
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro6::cria(TdmBase &module)
{
    auto frame = ReportFrame::paraQuadro(module, u"6"_s, u"cdsQ6C"_s,
        { .anexo = u"Anexo VI"_s,
            .versao = ReportFrame::versaoDoFormulario(module.definicao().tituloRelatorio(), u"6"_s),
            .left = pageLeft,
            .width = pageRight - pageLeft });
    Report &report = frame->report();
    DataSetSource &fonteC = frame->mainSource();
    const FontStyle grupoFonte = ReportFrame::font(9.0, true);
    const FontStyle negrito = ReportFrame::font(8.0, true);

    ColunasDespesa::abertura(*frame, module.dataSet(u"cdsQ6A"_s), secaoA, module.dataSet(u"cdsQ6B"_s), secaoB,
        { u"DESPESAS PRÓPRIAS EM EDUCAÇÃO"_s, pageLeft, pageRight, espessa, 0.8, true });

    // A group moves to the next page whole, its caption with it.
    Group &grupo = report.addGroup(u"GRUPO"_s);
    grupo.setKeepsTogether(true);
    Band &grupoHeader = grupo.header();
    grupoHeader.setHeight(10.0);
    grupoHeader.addLine({ pageLeft, 0.5 }, { pageRight, 0.5 }, espessa);
    grupoHeader.addField(
        { pageLeft, 1.1, pageRight - pageLeft, 4.2 }, u"GRUPO"_s, grupoFonte, Qt::AlignHCenter);
    grupoHeader.addText({ pageLeft, 5.7, 40.0, 3.8 }, u"TOTAL"_s, negrito);
    // totais returns the elements it added. The first two are set aside below, so it must return
    // at least two, as linha must.
    const std::vector<ReportElement *> totaisGrupo = ColunasDespesa::totais(grupoHeader, 5.7, &grupo);

    Group &subgrupo = report.addGroup(u"SUBGRUPO"_s);
    Band &subgrupoHeader = subgrupo.header();
    subgrupoHeader.setHeight(4.2);
    subgrupoHeader.addField({ pageLeft, 0.2, 87.3, 3.8 }, u"SUBGRUPO"_s, negrito);
    const std::vector<ReportElement *> totaisSubgrupo
        = ColunasDespesa::totais(subgrupoHeader, 0.2, &subgrupo);

    Band &detail = report.detail();
    detail.setHeight(4.6);
    detail.addField({ pageLeft, 0.0, 87.0, 3.8 }, u"TITULO"_s, ReportFrame::font(8.0));
    const std::vector<ReportElement *> linha = ColunasDespesa::linha(detail, 0.0, Qt::AlignRight);
    // A rule at 4.2 inside the 4.6 band underlines every printed row.
    detail.addLine({ pageLeft, 4.2 }, { pageRight, 4.2 });

    // Deductions and net expenses have no budget: their budget items stay blank.
    std::vector<ReportElement *> orcamento { totaisGrupo[0], totaisGrupo[1], totaisSubgrupo[0],
        totaisSubgrupo[1], linha[0], linha[1] };
    // This runs only when a group header prints, so the visibility chosen here holds for that
    // group's subgroup headers and rows until the next group header resets it.
    grupoHeader.setBeforePrint([&fonteC, orcamento](Band &) {
        const bool semOrcamento
            = umDe(aparado(fonteC, u"GRUPO"_s), { u"DEDUÇÕES"_s, u"DESPESAS LÍQUIDAS"_s });
        for (ReportElement *elemento : orcamento)
            elemento->setVisible(!semOrcamento);
    });
    subgrupoHeader.setBeforePrint([&fonteC](Band &band) {
        // These two groups print no subgroup headers at all; in any other group, a blank SUBGRUPO
        // hides the band as well.
        const bool semSubgrupos
            = umDe(aparado(fonteC, u"GRUPO"_s), { u"DESPESAS LÍQUIDAS"_s, u"DESPESAS TOTAIS"_s });
        band.setVisible(!semSubgrupos && !aparado(fonteC, u"SUBGRUPO"_s).isEmpty());
    });
    // The retained FUNDEB shows as its subtotal line only.
    detail.setBeforePrint([&fonteC](Band &band) {
        // Matched exactly after trimming; rows of every other subgroup print.
        band.setVisible(aparado(fonteC, u"SUBGRUPO"_s) != u"FUNDEB RETIDO E NÃO APLICADO NO RETORNO"_s);
    });
    return frame;
}
