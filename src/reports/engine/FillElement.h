/*
 * A shading element holds only a colour and hands its placed rectangle to the context as one fill
 * item.
 */
#pragma once

#include "ReportElement.h"

#include <QColor>

// A filled rectangle without outline (row shading).
class FillElement : public ReportElement {
public:
    FillElement(const QRectF &rectMm, const QColor &colour)
        : ReportElement(rectMm)
        , m_colour(colour)
    {
    }

    QColor colour() const { return m_colour; }

    void render(ElementContext &context, const QRectF &placed) const override;

private:
    QColor m_colour;
};
