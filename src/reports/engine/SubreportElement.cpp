/*
 * Each subreport element owns its inner Report, which is created over the given source and
 * destroyed with the element.
 */
#include "SubreportElement.h"

#include "Report.h"

SubreportElement::SubreportElement(const QRectF &rectMm, ReportDataSource *source)
    : ReportElement(rectMm)
    , m_report(std::make_unique<Report>(source))
{
}

SubreportElement::~SubreportElement() = default;
