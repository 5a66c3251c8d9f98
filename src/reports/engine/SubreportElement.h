#pragma once

#include "ReportElement.h"

#include <memory>

class Report;
class ReportDataSource;

// A report over other rows printed inside a band: all its rows, without page breaks. The band
// grows by what the subreport is taller than its box, and elements below the box move down with it.
class SubreportElement : public ReportElement {
public:
    SubreportElement(const QRectF &rectMm, ReportDataSource *source);
    ~SubreportElement() override;

    Report &report() const { return *m_report; }

    // The layout prints subreports itself.
    void render(ElementContext &, const QRectF &) const override { }

private:
    std::unique_ptr<Report> m_report;
};
