/*
 * Emits one fill item in the element's colour, covering its placed box.
 */
#include "FillElement.h"

#include "ElementContext.h"

void FillElement::render(ElementContext &context, const QRectF &placed) const
{
    context.addItem(FillItem { placed, m_colour });
}
