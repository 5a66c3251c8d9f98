#include "TextualElement.h"

#include "ElementContext.h"
#include "ReportFonts.h"

#include <algorithm>
#include <cmath>

namespace {

// The size a text fullWidth wide takes to fit width: in half points, so that it still reads as a
// size, and no smaller than three quarters of the designed size.
double fittedPointSize(const FontStyle &font, double fullWidth, double width)
{
    constexpr double smallest = 0.75;
    return std::max(std::floor(2.0 * font.pointSize * width / fullWidth) / 2.0, font.pointSize * smallest);
}

} // namespace

TextualElement::TextualElement(const QRectF &rectMm, const FontStyle &font, Qt::Alignment alignment)
    : ReportElement(rectMm)
    , m_font(font)
    , m_alignment(alignment)
{
}

bool TextualElement::fits(const QString &text) const
{
    const double width = rect().width();
    const double full = ReportFonts::textWidthMm(m_font, text);
    if (width <= 0.0 || full <= width)
        return true;
    if (!m_fitsWidth)
        return false;
    FontStyle smaller = m_font;
    smaller.pointSize = fittedPointSize(m_font, full, width);
    return ReportFonts::textWidthMm(smaller, text) <= width;
}

void TextualElement::render(ElementContext &context, const QRectF &placed) const
{
    QString printed = text(context);
    if (m_suppressRepeats)
        printed = context.unlessRepeated(*this, printed);
    if (printed.isEmpty())
        return;
    TextItem item = m_fitsWidth ? makeFittedItem(placed, printed, m_font, m_alignment)
                                : makeItem(placed, printed, m_font, m_alignment);
    // Blanks at the end are no loss: only characters that show count as cut.
    qsizetype shown = printed.size();
    while (shown > 0 && printed.at(shown - 1).isSpace())
        --shown;
    if (item.text.size() < shown)
        context.noteCut(*this, printed, item.text);
    complete(item, context);
    context.addItem(std::move(item));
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

TextItem TextualElement::makeFittedItem(
    const QRectF &placed, const QString &text, const FontStyle &font, Qt::Alignment alignment)
{
    const double full = ReportFonts::textWidthMm(font, text);
    if (placed.width() <= 0.0 || full <= placed.width())
        return makeItem(placed, text, font, alignment);
    FontStyle smaller = font;
    smaller.pointSize = fittedPointSize(font, full, placed.width());
    QString fitted = text;
    if (ReportFonts::textWidthMm(smaller, text) > placed.width()) {
        fitted = ReportFonts::clipToWidth(smaller, text, placed.width());
        const bool midWord = fitted.size() < text.size() && !text.at(fitted.size()).isSpace();
        const qsizetype lastSpace = fitted.trimmed().isEmpty() ? -1 : fitted.lastIndexOf(QLatin1Char(' '));
        if (midWord && lastSpace > 0 && !fitted.left(lastSpace).trimmed().isEmpty())
            fitted = fitted.left(lastSpace);
        while (fitted.size() > 1 && fitted.back().isSpace())
            fitted.chop(1);
    }
    TextItem item = makeItem(placed, fitted, smaller, alignment);
    // On the line of its neighbours, as if it were of their size.
    item.baseline.setY(ReportFonts::baselineOrigin(font, 0.0, placed, alignment).y());
    return item;
}
