#include "PdfExporter.h"

#include "PageLayouts.h"
#include "PageModel.h"
#include "PagePainter.h"
#include "ReportFonts.h"

#include <QPainter>
#include <QPdfWriter>

bool PdfExporter::write(const PageModel &model, const QString &fileName, const QString &title)
{
    QPdfWriter writer(fileName);
    writer.setResolution(int(ReportFonts::dotsPerInch));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Ensino"));
    if (model.pageCount() > 0)
        writer.setPageLayout(PageLayouts::forPage(model.page(0)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int index = 0; index < model.pageCount(); ++index) {
        if (index > 0) {
            writer.setPageLayout(PageLayouts::forPage(model.page(index)));
            writer.newPage();
        }
        PagePainter::paint(painter, model.page(index), pixelsPerMm);
    }
    return painter.end();
}
