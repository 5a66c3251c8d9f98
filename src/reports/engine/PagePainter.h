#pragma once

class QPainter;
struct ReportPage;

// Paints one laid-out page onto any painter (screen preview, printer, PDF). The page's top-left
// lands on the painter's current origin; pixelsPerMm is the scale in the painter's coordinates.
class PagePainter {
public:
    static void paint(QPainter &painter, const ReportPage &page, double pixelsPerMm);
};
