/*
 * Rendering adds only a placeholder through `addPageInfo`. Once the page count is known, the
 * engine replaces it with `textFor`, which puts the number and count into the pattern's %1 and %2.
 */
#include "PageInfoElement.h"

#include "ElementContext.h"

using namespace Qt::StringLiterals;

PageInfoElement::PageInfoElement(
    const QRectF &rectMm, const FontStyle &font, Qt::Alignment alignment, QString pattern)
    : TextualElement(rectMm, font, alignment)
    , m_pattern(std::move(pattern))
{
}

QString PageInfoElement::defaultPattern()
{
    return u"Página %1 de %2"_s;
}

QString PageInfoElement::textFor(int pageNumber, int pageCount) const
{
    return m_pattern.arg(QString::number(pageNumber), QString::number(pageCount));
}

void PageInfoElement::render(ElementContext &context, const QRectF &placed) const
{
    context.addPageInfo(*this, placed);
}
