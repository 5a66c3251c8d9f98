#pragma once

#include "ReportElement.h"

#include <QPointF>

// A rule from one point to another (millimetres in the band), weightPt thick.
class LineElement : public ReportElement {
public:
    LineElement(const QPointF &from, const QPointF &to, double weightPt);

    double weightPt() const { return m_weightPt; }

    void render(ElementContext &context, const QRectF &placed) const override;

private:
    QPointF m_from;
    QPointF m_to;
    double m_weightPt;
};
