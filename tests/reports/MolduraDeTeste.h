#pragma once

#include "Report.h"

#include <QString>
#include <QStringList>

// The frame the report engine's own tests lay their bands in: portrait A4, a 20 mm page header
// with a fixed text and a 10 mm page footer with the page description.
namespace MolduraDeTeste {

inline const FontStyle font { QStringLiteral("Roman 20cpi"), 8.0, false, false };
constexpr double margin = 6.35;
constexpr double headerHeight = 20.0;
constexpr double footerHeight = 10.0;
// Where the body starts on every page.
constexpr double bodyTop = margin + headerHeight;

// Portrait A4 with the page header and the page footer; the body holds 254.3 mm.
inline void addFrame(Report &report)
{
    report.pageHeader().setHeight(headerHeight);
    report.pageHeader().addText({ 0, 0, 100, 5 }, QStringLiteral("CABEÇALHO"), font);
    report.pageFooter().setHeight(footerHeight);
    report.pageFooter().addPageInfo({ 100, 2, 97.3, 5 }, font, Qt::AlignRight);
}

// Body lines only: without the frame's header and page description.
inline QStringList bodyTranscript(const ReportPage &page)
{
    QStringList lines = page.lines();
    lines.removeIf([](const QString &line) {
        return line == QStringLiteral("CABEÇALHO") || line.startsWith(QStringLiteral("Página"));
    });
    return lines;
}

// The body lines of every page, in order.
inline QStringList bodyTranscript(const PageModel &model)
{
    QStringList all;
    for (const ReportPage &page : model.pages)
        all += bodyTranscript(page);
    return all;
}

} // namespace MolduraDeTeste
