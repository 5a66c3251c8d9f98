#pragma once

#include <QString>
#include <functional>

class PageModel;
class QPainter;

// Writes a laid-out report to a PDF file, one PDF page per page, each in its own orientation.
// The file is replaced atomically; on failure the old file is kept and *erro says why.
class PdfExporter {
public:
    // Draws over a page after its items, in millimetres from the page's top-left (charts).
    using PintaSobre = std::function<void(QPainter &painter, int page)>;

    static bool write(const PageModel &model, const QString &fileName, const QString &title = {},
        QString *erro = nullptr, const PintaSobre &sobre = {});
};
