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
};

// A laid-out report: what every output (screen, printer, file) paints.
class PageModel {
public:
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    const ReportPage &page(int index) const { return pages.at(size_t(index)); }
};
