/*
 * Places a line by shifting both design end points by how far the placed box moved from the
 * element's box, the normalized rect of those points, and adds one `LineItem` of the given weight.
 */
#include "LineElement.h"

#include "ElementContext.h"

LineElement::LineElement(const QPointF &from, const QPointF &to, double weightPt)
    : ReportElement(QRectF(from, to).normalized())
    , m_from(from)
    , m_to(to)
    , m_weightPt(weightPt)
{
}

void LineElement::render(ElementContext &context, const QRectF &placed) const
{
    const QPointF offset = placed.topLeft() - rect().topLeft();
    context.addItem(LineItem { m_from + offset, m_to + offset, m_weightPt });
}
