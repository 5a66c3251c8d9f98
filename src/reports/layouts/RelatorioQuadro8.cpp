/*
 * Builds the portrait Quadro 8 over cdsQ8 from the shared statement frame, adjusts the frame's own
 * labels, then adds a footer caption and a one-row detail block.
 */
#include "RelatorioQuadro8.h"

#include "FieldElement.h"
#include "PageInfoElement.h"
#include "ReportFrame.h"
#include "TdmBase.h"
#include "TextElement.h"

using namespace Qt::StringLiterals;

std::unique_ptr<ReportFrame> RelatorioQuadro8::cria(TdmBase &module)
{
    auto frame = ReportFrame::paraQuadro(module, u"8"_s, u"cdsQ8"_s,
        { .anexo = u"Anexo VIII"_s,
            .versao = {}, // only the version suffix prints
            .orientation = QPageLayout::Portrait,
            .left = 18.8,
            .width = 190.0 - 18.8 });
    Report &report = frame->report();
    const double left = frame->settings().left;

    // Only the title label is narrowed, to 149.0, and the period label moved 0.8 to the left; the
    // other frame labels keep their places.
    QRectF rect = frame->lblTitulo->rect();
    rect.setWidth(149.0);
    frame->lblTitulo->setRect(rect);
    frame->ppPeriodo->setRect(frame->ppPeriodo->rect().translated(-0.8, 0.0));

    // The footer names the statement in small type above the version label.
    Band &footer = report.pageFooter();
    const FontStyle small = ReportFrame::font(7.0);
    // Three footer lines of height 3.2 with no gap between them: caption 1.8 to 5.0, version 5.0
    // to 8.2, emission from 8.2.
    footer.addText({ left, 1.8, 120.0, 3.2 }, frame->settings().titulo + u" "_s, small);
    frame->ppLabelVersao->setFont(small);
    frame->ppLabelVersao->setRect({ left, 5.0, 120.0, 3.2 });
    frame->lblEmissao->setRect({ left, 8.2, frame->settings().width, 3.2 });

    Band &detail = report.detail();
    detail.setHeight(9.8);
    const FontStyle bold = ReportFrame::font(9.0, true);
    detail.addField({ 20.4, 3.8, 83.6, 4.4 }, u"TITULO"_s, bold);
    detail.addField({ 105.8, 3.8, 31.8, 4.4 }, u"VALOR"_s, bold, Qt::AlignRight);
    // Rule under each row, from the margin at 18.8 to 141.3, just below the fields that end at
    // 8.2.
    detail.addLine({ left, 8.6 }, { left + 122.5, 8.6 }, 0.5);
    return frame;
}
