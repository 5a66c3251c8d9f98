/*
 * Sends a page range of a laid-out report to a printer, applying each page's own page layout
 * before that page is painted.
 */
#include "PrinterOutput.h"

#include "PageLayouts.h"
#include "PageModel.h"
#include "PagePainter.h"

#include <QPainter>
#include <QPrinter>

bool PrinterOutput::print(const PageModel &model, QPrinter &printer, int fromPage, int toPage)
{
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    // For example, pages 2 to 5 of a 3-page report give indexes 1 to 2. A start past the end, or a
    // report with no pages, gives first > last.
    const int last = toPage > 0 ? std::min(toPage, model.pageCount()) - 1 : model.pageCount() - 1;
    if (first > last)
        return false;
    // Page coordinates start at the paper's edge; the layout already keeps its own margins.
    printer.setFullPage(true);
    printer.setPageLayout(PageLayouts::forPage(model.page(first)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int index = first; index <= last; ++index) {
        if (index > first) {
            // Each page's layout is set before newPage, so a page can differ in size or
            // orientation from the one before it.
            printer.setPageLayout(PageLayouts::forPage(model.page(index)));
            printer.newPage();
        }
        // The scale is the printer's dots per millimetre.
        PagePainter::paint(painter, model.page(index), printer.resolution() / 25.4);
    }
    return painter.end();
}
