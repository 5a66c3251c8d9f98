/*
 * Writes a laid-out PageModel to a PDF through a GravacaoAtomica, so the target file is replaced
 * only when conclui succeeds. Pages are painted in order by PagePainter at the writer's
 * resolution, and each page gets its own layout. An optional PintaSobre callback then draws over
 * each page in millimetres. A failure while opening, starting or ending the painter, or while
 * committing, returns false and puts a message in erro when one is given.
 */
#include "PdfExporter.h"

#include "GravacaoAtomica.h"
#include "PageLayouts.h"
#include "PageModel.h"
#include "PagePainter.h"
#include "ReportFonts.h"

#include <QPainter>
#include <QPdfWriter>

bool PdfExporter::write(const PageModel &model, const QString &fileName, const QString &title, QString *erro,
    const PintaSobre &sobre)
{
    // QPdfWriter on a file name writes in place: a failure would destroy the good file.
    GravacaoAtomica arquivo(fileName);
    const auto falha = [&arquivo, erro]() {
        if (erro)
            *erro = arquivo.erro();
        return false;
    };
    if (!arquivo.abre())
        return falha();
    QPdfWriter writer(arquivo.dispositivo());
    writer.setResolution(int(ReportFonts::dotsPerInch));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Ensino"));
    // The first page's layout is set before painter.begin, because begin opens that page; later
    // pages set their layout just before newPage creates them.
    if (model.pageCount() > 0)
        writer.setPageLayout(PageLayouts::forPage(model.page(0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        arquivo.desiste();
        if (erro)
            *erro = QStringLiteral("Não foi possível iniciar o PDF %1.").arg(fileName);
        return false;
    }
    // The resolution was set to ReportFonts::dotsPerInch, so this is 1200 / 25.4, about 47.24
    // device pixels per millimetre.
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int index = 0; index < model.pageCount(); ++index) {
        if (index > 0) {
            writer.setPageLayout(PageLayouts::forPage(model.page(index)));
            writer.newPage();
        }
        PagePainter::paint(painter, model.page(index), pixelsPerMm);
        // The callback gets millimetre coordinates through the scale, and save/restore keeps that
        // scale off the next page's painting.
        if (sobre) {
            painter.save();
            painter.scale(pixelsPerMm, pixelsPerMm);
            sobre(painter, index);
            painter.restore();
        }
    }
    if (!painter.end()) {
        arquivo.desiste();
        if (erro)
            *erro = QStringLiteral("Não foi possível concluir o PDF %1.").arg(fileName);
        return false;
    }
    // conclui commits the file; when it fails, falha copies the GravacaoAtomica error and returns
    // false.
    return arquivo.conclui() || falha();
}
