#pragma once

#include "PageItem.h"

#include <QPageLayout>
#include <QSizeF>
#include <QStringList>
#include <vector>

struct ReportPage {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF sizeMm; // as the page lies (width > height in landscape)
    std::vector<PageItem> items;

    std::vector<const TextItem *> texts() const;
    QStringList textStrings() const;
    // The texts as they read: line by line from the top, left to right within a line (texts whose
    // baselines lie within 0.01 mm share a line), joined by " | ".
    QStringList lines() const;
    // The first text item whose text equals text, or nullptr.
    const TextItem *findText(const QString &text) const;

    // The texts printed from an addressed dataset field, in reading order: by the top of their
    // boxes, then from the left.
    std::vector<const TextItem *> addressedTexts() const;
    // The addressed text whose box holds the point (millimetres from the page's corner), or
    // nullptr: what a pointer over the page is on.
    const TextItem *addressedTextAt(const QPointF &pointMm) const;
};

// A text that printed shorter than it is because its box is too narrow for it in its font.
struct TextCut {
    int page = 0; // index of the page it printed on
    QString field; // the field a field or total element prints; empty for a caption
    bool total = false; // a total element's sum
    bool fitted = false; // the element is made to shorten: smaller first, then at a whole word
    QString text; // the whole text
    QString printed; // what the box holds
};

// A laid-out report: what every output (screen, printer, file) paints.
class PageModel {
public:
    std::vector<ReportPage> pages;
    // Every text the boxes did not hold whole, in the order they printed: for checking a layout
    // against the widest values its fields take.
    std::vector<TextCut> cuts;

    int pageCount() const { return int(pages.size()); }
    const ReportPage &page(int index) const { return pages.at(size_t(index)); }
};
