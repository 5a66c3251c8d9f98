/*
 * Paints a laid-out page by scaling the painter so that one unit is one layout dot, then drawing
 * each item in the page's order in dots. Texts go at their stored baselines in black, and lines
 * use flat caps with their point widths turned into dots. Fills and images cover their rects. The
 * painter's state is saved before and restored after, so the caller's transform and pen survive.
 */
#include "PagePainter.h"

#include "PageModel.h"
#include "ReportFonts.h"

#include <QPainter>
#include <QPen>

namespace {

// Drawing happens in dots, the unit the text was measured in, so text sits where the layout put it.
QPointF dots(const QPointF &mm)
{
    return mm * ReportFonts::dotsPerMm;
}

QRectF dots(const QRectF &mm)
{
    return { dots(mm.topLeft()), dots(mm.bottomRight()) };
}

} // namespace

void PagePainter::paint(QPainter &painter, const ReportPage &page, double pixelsPerMm)
{
    painter.save();
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // For example, a preview at 4 pixels per mm makes the scale 4 divided by `dotsPerMm`.
    const double scale = pixelsPerMm / ReportFonts::dotsPerMm;
    painter.scale(scale, scale);
    for (const PageItem &item : page.items) {
        if (const auto *text = std::get_if<TextItem>(&item)) {
            painter.setFont(ReportFonts::fontInDots(text->font));
            painter.setPen(Qt::black);
            painter.drawText(dots(text->baseline), text->text);
        } else if (const auto *line = std::get_if<LineItem>(&item)) {
            // Points become dots as points / 72 inches times dots per inch.
            QPen pen(Qt::black, line->widthPt * ReportFonts::dotsPerInch / 72.0);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(dots(line->from), dots(line->to));
        } else if (const auto *fill = std::get_if<FillItem>(&item)) {
            painter.fillRect(dots(fill->rect), fill->colour);
        } else if (const auto *image = std::get_if<ImageItem>(&item)) {
            painter.drawImage(dots(image->rect), image->image);
        }
    }
    painter.restore();
}
