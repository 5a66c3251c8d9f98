/*
 * Builds a page layout without margins: the size is given portrait-wise, with width not above
 * height, and the page's own orientation turns it, matched fuzzily to a standard paper size.
 */
#include "PageLayouts.h"

#include "PageModel.h"

#include <QMarginsF>
#include <QPageSize>

QPageLayout PageLayouts::forPage(const ReportPage &page)
{
    QSizeF portrait = page.sizeMm;
    if (portrait.width() > portrait.height())
        portrait.transpose();
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
