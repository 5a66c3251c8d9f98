#pragma once

#include <QString>

class PageModel;

// Writes a laid-out report to a PDF file, one PDF page per page, each in its own orientation.
// The file is replaced atomically; on failure the old file is kept and *erro says why.
class PdfExporter {
public:
    static bool write(
        const PageModel &model, const QString &fileName, const QString &title = {}, QString *erro = nullptr);
};
