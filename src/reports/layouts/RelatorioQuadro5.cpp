/*
 * Lays out Quadro 5. ColunasDespesa::abertura receives the cdsQ5A and cdsQ5B datasets together
 * with secaoA and secaoB, and each of those builds one subreport against its source. The main
 * cdsQ5C rows then print under GRUPO and SUBGRUPO captions, with a centred title and the expense
 * columns from ColunasDespesa::linha. In section A, the print handlers hide the column captions,
 * their rule and the total footer for the group named APLICAÇÕES MÍNIMAS OBRIGATÓRIAS. The
 * subgroup caption prints only when SUBGRUPO has text.
 */
#include "RelatorioQuadro5.h"

#include "ColunasDespesa.h"
#include "FieldElement.h"
#include "Group.h"
#include "LineElement.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"
#include "TotalElement.h"

using namespace Qt::StringLiterals;

namespace {

// The table runs from 5.6 to 278.6. The width of 273.0 goes to the frame and also sizes the
// full-width group caption and its rule.
constexpr double pageLeft = 5.6;
constexpr double pageRight = 278.6;

// Section A: the revenue with its total, and the minimum applications under the same columns.
void secaoA(Report &subreport, DataSetSource &source)
{
    const FontStyle regular = ReportFrame::font(8.0);
    const FontStyle negrito = ReportFrame::font(8.0, true);
    const QString valor = ReportFrame::formatoValor();

    Group &grupo = subreport.addGroup(u"GRUPO"_s);
    Band &header = grupo.header();
    header.setHeight(14.0);
    header.addField({ 8.7, 0.5, 116.7, 4.2 }, u"GRUPO"_s, ReportFrame::font(9.0, true), Qt::AlignHCenter);
    header.addLine({ 8.7, 5.0 }, { 125.4, 5.0 });
    // The three captions and their rule, collected so that the handler can hide or show them
    // together.
    std::vector<ReportElement *> colunas {
        header.addText({ 65.6, 5.6, 31.5, 3.8 }, u"Previsão Atualizada"_s, negrito, Qt::AlignRight),
        header.addText({ 97.9, 5.6, 26.7, 3.8 }, u"Arrecadação"_s, negrito, Qt::AlignRight),
        header.addText({ 97.9, 9.2, 26.7, 3.8 }, u"até o Período"_s, negrito, Qt::AlignRight),
        header.addLine({ 70.4, 13.3 }, { 124.6, 13.3 }),
    };
    // Compared exactly, without trimming, in both handlers, so a GRUPO that differs in case or
    // spacing prints as an ordinary revenue group.
    const QString minimas = u"APLICAÇÕES MÍNIMAS OBRIGATÓRIAS"_s;
    // Without its captions the header closes up under the group's rule.
    header.setBeforePrint([&source, colunas, minimas](Band &cabecalho) {
        // The vector and the string are captured by copy, so they outlive this function; the
        // source is captured by reference and read at each print.
        const bool mostra = source.value(u"GRUPO"_s).toString() != minimas;
        for (ReportElement *elemento : colunas)
            elemento->setVisible(mostra);
        // 14.0 keeps both caption rows and the rule at 13.3, while 5.6 ends just under the group
        // rule at 5.0.
        cabecalho.setHeight(mostra ? 14.0 : 5.6);
    });

    Band &detail = subreport.detail();
    detail.setHeight(4.0);
    detail.addField({ 8.5, 0.0, 61.1, 3.8 }, u"TITULO"_s, regular);
    detail.addField({ 70.4, 0.0, 26.7, 3.8 }, u"VALOR1"_s, regular, Qt::AlignRight, valor);
    detail.addField({ 97.9, 0.0, 26.7, 3.8 }, u"VALOR2"_s, regular, Qt::AlignRight, valor);

    Band &footer = grupo.footer();
    footer.setHeight(5.5);
    footer.addLine({ 70.4, 0.5 }, { 124.6, 0.5 });
    footer.addText({ 8.5, 1.2, 50.0, 3.8 }, u"Total da Receita"_s, negrito);
    footer.addTotal({ 70.4, 1.2, 26.7, 3.8 }, u"VALOR1"_s, &grupo, negrito, Qt::AlignRight, valor);
    footer.addTotal({ 97.9, 1.2, 26.7, 3.8 }, u"VALOR2"_s, &grupo, negrito, Qt::AlignRight, valor);
    // The minimum-applications group prints its rows with no total line.
    footer.setBeforePrint([&source, minimas](Band &rodape) {
        rodape.setVisible(source.value(u"GRUPO"_s).toString() != minimas);
    });
}

// Section B: two captioned amounts per row.
void secaoB(Report &subreport, DataSetSource & /*source*/)
{
    // Passes the subreport to the shared section-B layout with this report's positions, and adds
    // no footer of its own. The source is not used.
    ColunasDespesa::secaoB(subreport, { 0.5, 100.6, 109.3, 0.75, 47.1 });
}

} // namespace

std::unique_ptr<ReportFrame> RelatorioQuadro5::cria(TdmBase &module)
{
    // The court's footer says "Aplicação" where the title says "Aplicações".
    auto frame = ReportFrame::paraQuadro(module, u"5"_s, u"cdsQ5C"_s,
        { .anexo = u"Anexo V"_s,
            .versao = ReportFrame::versaoDoFormulario(u"Aplicação com Recursos do FUNDEB"_s, u"5"_s),
            .left = pageLeft,
            .width = pageRight - pageLeft });
    Report &report = frame->report();
    DataSetSource &fonteC = frame->mainSource();
    const FontStyle grupoFonte = ReportFrame::font(9.0, true);

    ColunasDespesa::abertura(*frame, module.dataSet(u"cdsQ5A"_s), secaoA, module.dataSet(u"cdsQ5B"_s), secaoB,
        { u"DESPESAS COM RECURSOS DO FUNDEB"_s, pageLeft, pageRight, 0.75, 0.6, false });

    // A caption never ends a page without its first line.
    Group &grupo = report.addGroup(u"GRUPO"_s);
    grupo.setKeepsWithFirstRow(true);
    grupo.header().setHeight(5.8);
    grupo.header().addField(
        { pageLeft, 0.6, pageRight - pageLeft, 4.2 }, u"GRUPO"_s, grupoFonte, Qt::AlignHCenter);
    grupo.header().addLine({ pageLeft, 5.2 }, { pageRight, 5.2 });

    Group &subgrupo = report.addGroup(u"SUBGRUPO"_s);
    subgrupo.setKeepsWithFirstRow(true);
    subgrupo.header().setHeight(5.6);
    subgrupo.header().addField({ pageLeft, 0.5, 87.3, 4.2 }, u"SUBGRUPO"_s, grupoFonte, Qt::AlignHCenter);
    subgrupo.header().addLine({ pageLeft, 5.0 }, { 92.9, 5.0 });
    // The value is trimmed first, so a SUBGRUPO made only of spaces hides the band just as an
    // empty one does.
    subgrupo.header().setBeforePrint([&fonteC](Band &band) {
        band.setVisible(!fonteC.value(u"SUBGRUPO"_s).toString().trimmed().isEmpty());
    });

    Band &detail = report.detail();
    detail.setHeight(4.0);
    detail.addField({ pageLeft, 0.0, 87.0, 3.8 }, u"TITULO"_s, ReportFrame::font(8.0), Qt::AlignHCenter);
    ColunasDespesa::linha(detail, 0.0, Qt::AlignHCenter);
    return frame;
}
