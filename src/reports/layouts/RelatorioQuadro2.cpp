#include "RelatorioQuadro2.h"

#include "FieldElement.h"
#include "Group.h"
#include "ReportFonts.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "TotalElement.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct Amount {
    QString field;
    double left; // of the detail value
    double width; // of the detail value
};

const Amount amounts[] = {
    { u"PREV_INICIAL"_s, 182.0, 28.8 },
    { u"PREV_ATUAL"_s, 212.5, 28.8 },
    { u"ACUMULADO"_s, 242.4, 26.7 },
};

// The three totals of a scope (null: the whole report), right-aligned under the detail values.
std::vector<TotalElement *> addTotals(Band &band, const Group *scope, double top)
{
    std::vector<TotalElement *> totals;
    for (const Amount &amount : amounts)
        totals.push_back(band.addTotal({ amount.left, top, amount.width, 4.0 }, amount.field, scope,
            ReportFrame::font(8.0, true), Qt::AlignRight, ReportFrame::formatoValor()));
    return totals;
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro2::cria(TdmBase &module)
{
    // The court's footer names the statement without the title's "Relatório das".
    auto frame = ReportFrame::paraQuadro(module, u"2"_s, u"cdsQ2"_s,
        { .anexo = u"Anexo II"_s,
            .versao = ReportFrame::versaoDoFormulario(u"Receitas Vinculadas de Educação"_s, u"2"_s) });
    const auto [report, left, right, regular, bold] = frame->tabela();
    DataSetSource &source = frame->mainSource(); // the handlers below read it at print time

    Group &ppGroup1 = report.addGroup(u"QUADRO"_s);
    ppGroup1.setReprintsHeader(true);
    Group &ppGroup2 = report.addGroup(u"FONGRUPO"_s);
    ppGroup2.setReprintsHeader(true);
    Group &ppGroup3 = report.addGroup(u"VINGRUPO"_s);
    ppGroup3.setReprintsHeader(true);
    Group &ppGroup4 = report.addGroup(u"VINCODIGO"_s);
    ppGroup4.setReprintsHeader(true);

    // Section header: column headings, then the section's caption between rules.
    Band &secao = ppGroup1.header();
    secao.setHeight(14.6);
    const struct {
        double left;
        double width;
        QString first;
        QString second;
        Qt::Alignment alignment;
    } headings[] = {
        { 19.6, 12.0, u"Fonte"_s, u"Recurso"_s, Qt::AlignLeft },
        { 33.1, 10.0, u"Cód."_s, u"Aplic."_s, Qt::AlignLeft },
        { 180.2, 210.8 - 180.2, u"Previsão Inicial"_s, u"do Exercício"_s, Qt::AlignRight },
        { 210.1, 241.3 - 210.1, u"Previsão Atualizada"_s, u"do Exercício"_s, Qt::AlignRight },
        { 240.2, 269.1 - 240.2, u"Arrecadação"_s, u"até o Período"_s, Qt::AlignRight },
    };
    for (const auto &heading : headings) {
        secao.addText({ heading.left, 0.6, heading.width, 3.8 }, heading.first, bold, heading.alignment);
        secao.addText({ heading.left, 4.2, heading.width, 3.8 }, heading.second, bold, heading.alignment);
    }
    secao.addText({ 44.5, 2.4, 120.0, 3.8 }, u"Classificação Econômica da Receita"_s, bold);
    secao.addLine({ left, 8.4 }, { right, 8.4 });
    TextElement *ppLblTitulo = secao.addText(
        { left, 9.1, frame->settings().width, 4.2 }, {}, ReportFrame::font(9.0, true), Qt::AlignHCenter);
    secao.addLine({ left, 13.9 }, { right, 13.9 });
    secao.setBeforePrint([&source, ppLblTitulo](Band &) {
        ppLblTitulo->setText(source.value(u"QUADRO"_s).toString() == u"1"_s
                ? u"RECEITAS VINCULADAS (EXCETO FUNDEB)"_s
                : u"FUNDEB"_s);
    });

    Band &secaoRodape = ppGroup1.footer();
    secaoRodape.setHeight(5.4);
    secaoRodape.addLine({ left, 0.5 }, { right, 0.5 });
    secaoRodape.addText({ 63.5, 1.0, 100.0, 4.0 }, u"SUBTOTAL DAS RECEITAS"_s, bold);
    addTotals(secaoRodape, &ppGroup1, 1.0);

    // Funding source: its totals only; the initial forecast is not printed twice in a row.
    Band &fonte = ppGroup2.header();
    fonte.setHeight(4.2);
    addTotals(fonte, &ppGroup2, 0.1).front()->setSuppressesRepeats(true);

    Band &vinculo = ppGroup4.header();
    vinculo.setHeight(4.2);
    vinculo.addField({ 28.3, 0.1, 7.7, 4.0 }, u"VINGRUPO"_s, bold);
    vinculo.addField({ 36.8, 0.1, 7.7, 4.0 }, u"VINCODIGO"_s, bold);
    vinculo.addField({ 46.0, 0.1, 134.0, 4.0 }, u"VINCODIGONOME"_s, bold);
    addTotals(vinculo, &ppGroup4, 0.1);

    Band &detail = report.detail();
    detail.setHeight(4.2);
    detail.addField({ 21.2, 0.1, 5.8, 4.0 }, u"FONGRUPO"_s, regular);
    detail.addField({ 28.3, 0.1, 7.7, 4.0 }, u"VINGRUPO"_s, regular);
    detail.addField({ 36.8, 0.1, 7.7, 4.0 }, u"VINCODIGO"_s, regular);
    // The journal's revenue codes have up to ten digits (the revenue table names them by ten).
    // The court's 16.1 mm were drawn for a narrower printer font: the column takes the widest
    // code in the font that prints it, the dash and the name follow it as far apart as the design
    // has them, and the name still ends where it did.
    constexpr double codigoLeft = 46.0;
    constexpr double nomeRight = 63.5 + 116.7;
    const double codigoWidth = std::max(16.1, ReportFonts::textWidthMm(regular, u"0000000000"_s) + 0.2);
    const double tracoLeft = std::max(61.9, codigoLeft + codigoWidth);
    const double nomeLeft = tracoLeft + (63.5 - 61.9);
    detail.addField({ codigoLeft, 0.1, codigoWidth, 4.0 }, u"CODRE"_s, regular);
    detail.addText({ tracoLeft, 0.1, 0.0, 4.0 }, u"-"_s, regular);
    detail.addField({ nomeLeft, 0.1, nomeRight - nomeLeft, 4.0 }, u"NOMRE"_s, regular)->setFitsWidth(true);
    for (const Amount &amount : amounts)
        detail.addField({ amount.left, 0.1, amount.width, 4.0 }, amount.field, regular, Qt::AlignRight,
            ReportFrame::formatoValor());

    Band &summary = report.summary();
    summary.setHeight(6.0);
    summary.addLine({ left, 0.8 }, { right, 0.8 });
    summary.addText({ 63.5, 1.5, 40.0, 4.0 }, u"TOTAL:"_s, bold);
    addTotals(summary, nullptr, 1.5);
    return frame;
}
