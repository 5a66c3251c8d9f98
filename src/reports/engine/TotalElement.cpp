/*
 * Prints the sum that the element context keeps for one field over one group scope, formatting it
 * through DisplayFormat with the element's format string each time it renders.
 */
#include "TotalElement.h"

#include "DisplayFormat.h"
#include "ElementContext.h"

TotalElement::TotalElement(const QRectF &rectMm, QString fieldName, const Group *scope, const FontStyle &font,
    Qt::Alignment alignment, QString displayFormat)
    : TextualElement(rectMm, font, alignment)
    , m_fieldName(std::move(fieldName))
    , m_scope(scope)
    , m_displayFormat(std::move(displayFormat))
{
}

QString TotalElement::text(const ElementContext &context) const
{
    return DisplayFormat::format(context.total(m_fieldName, m_scope), m_displayFormat);
}
