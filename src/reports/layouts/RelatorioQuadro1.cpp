/*
 * Builds the printed Quadro 1 from cdsQ1. A group on QUADRO starts a new page for each section,
 * and its header, reprinted on every page, holds the Discriminação caption and two-line column
 * headings. The detail band prints the row's title and its three amounts, and a before-print
 * handler makes all of a row's fields bold or regular together.
 */
#include "RelatorioQuadro1.h"

#include "FieldElement.h"
#include "Group.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

using namespace Qt::StringLiterals;

std::unique_ptr<ReportFrame> RelatorioQuadro1::cria(TdmBase &module)
{
    // The definition supplies the title and subtitle that name the form in versao.
    const DefinicaoQuadro &quadro = module.definicao();
    auto frame = ReportFrame::paraQuadro(module, u"1"_s, u"cdsQ1"_s,
        { .anexo = u"Anexo I"_s,
            .versao = ReportFrame::versaoDoFormulario(
                quadro.tituloRelatorio() + u" - "_s + quadro.subtituloRelatorio(), u"1"_s, u" -  "_s),
            .left = 18.8,
            .width = 241.6 });
    Report &report = frame->report();
    const FontStyle bold = ReportFrame::font(8.0, true);
    const FontStyle regular = ReportFrame::font(8.0);
    const QString valor = ReportFrame::formatoValor();

    // Each amount column has its data field, where it starts and the two lines of its heading; the
    // header and the detail both place by left, so each heading sits over its values.
    struct Column {
        QString field;
        double left;
        QString first;
        QString second;
    };
    const Column columns[] = {
        { u"PREV_INICIAL"_s, 164.8, u"Previsão Inicial"_s, u"do Exercício"_s },
        { u"PREV_ATUAL"_s, 197.1, u"Previsão Atualizada"_s, u"do Exercício"_s },
        { u"ACUMULADO"_s, 230.2, u"Arrecadação"_s, u"até o Período"_s },
    };
    // Every amount column is 31 mm wide, in the heading and in the detail.
    constexpr double columnWidth = 31.0;

    // Sections A and B each on their own pages, their headings on every page.
    Group &ppGroup1 = report.addGroup(u"QUADRO"_s);
    // Each change of QUADRO starts a new page, and the header repeats on each page of a section.
    ppGroup1.setStartsNewPage(true);
    ppGroup1.setReprintsHeader(true);
    Band &header = ppGroup1.header();
    header.setHeight(13.0);
    header.addText({ 19.1, 6.5, 60.0, 3.8 }, u"Discriminação"_s, bold);
    for (const Column &column : columns) {
        header.addText({ column.left, 2.7, columnWidth, 3.8 }, column.first, bold, Qt::AlignRight);
        header.addText({ column.left, 6.5, columnWidth, 3.8 }, column.second, bold, Qt::AlignRight);
    }
    // Rule under the headings, drawn across to the frame's right edge.
    header.addLine({ 18.8, 11.5 }, { frame->right(), 11.5 });

    Band &detail = report.detail();
    detail.setHeight(4.0);
    FieldElement *titulo = detail.addField({ 19.1, 0.0, 137.8, 4.0 }, u"TITULO"_s, regular);
    // titulo comes first, then one field per column, so the handler sets all of them together.
    std::vector<FieldElement *> texts { titulo };
    for (const Column &column : columns)
        texts.push_back(detail.addField(
            { column.left, 0.0, columnWidth, 4.0 }, column.field, regular, Qt::AlignRight, valor));

    // Title and total lines carry at most 7 leading spaces, revenue rows 11: whatever shows in
    // the first 10 characters makes the row bold.
    detail.setBeforePrint([&source = frame->mainSource(), texts](Band &) {
        // Example: a total line with 7 leading spaces has text within its first 10 characters and
        // prints bold; a revenue row with 11 spaces has only blanks there and prints regular.
        const bool negrito = !source.value(u"TITULO"_s).toString().left(10).trimmed().isEmpty();
        for (FieldElement *text : texts)
            text->setBold(negrito);
    });
    return frame;
}
