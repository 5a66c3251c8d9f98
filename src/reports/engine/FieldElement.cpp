/*
 * Gives a field element its text and address from the print context. The value is read from its
 * own source, or from the report's rows when that is null, and passed through DisplayFormat in the
 * default pt_BR locale. complete() tags the item with the field's address.
 */
#include "FieldElement.h"

#include "DisplayFormat.h"
#include "ElementContext.h"

FieldElement::FieldElement(const QRectF &rectMm, QString fieldName, const FontStyle &font,
    Qt::Alignment alignment, QString displayFormat, const ReportDataSource *source)
    : TextualElement(rectMm, font, alignment)
    , m_fieldName(std::move(fieldName))
    , m_displayFormat(std::move(displayFormat))
    , m_source(source)
{
}

void FieldElement::complete(TextItem &item, const ElementContext &context) const
{
    item.address = context.address(m_source, m_fieldName);
}

QString FieldElement::text(const ElementContext &context) const
{
    return DisplayFormat::format(context.fieldValue(m_source, m_fieldName), m_displayFormat);
}
