#include "TextualElement.h"

#include "ElementContext.h"
#include "ReportFonts.h"

TextualElement::TextualElement(const QRectF &rectMm, const FontStyle &font, Qt::Alignment alignment)
    : ReportElement(rectMm)
    , m_font(font)
    , m_alignment(alignment)
{
}

void TextualElement::render(ElementContext &context, const QRectF &placed) const
{
    QString printed = text(context);
    if (m_suppressRepeats)
        printed = context.unlessRepeated(*this, printed);
    if (!printed.isEmpty())
        context.addItem(makeItem(placed, printed, m_font, m_alignment));
}

TextItem TextualElement::makeItem(
    const QRectF &placed, const QString &text, const FontStyle &font, Qt::Alignment alignment)
{
    TextItem item;
    item.rect = placed;
    item.font = font;
    item.alignment = alignment;
    double width = 0.0;
    item.text = ReportFonts::clipToWidth(font, text, placed.width(), &width);
    // A box without width is anchored at its left edge whatever the alignment.
    const Qt::Alignment effective = placed.width() > 0.0 ? alignment : Qt::AlignLeft;
    item.baseline = ReportFonts::baselineOrigin(font, width, placed, effective);
    return item;
}
