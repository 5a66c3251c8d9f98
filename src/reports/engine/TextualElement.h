#pragma once

#include "FontStyle.h"
#include "PageItem.h"
#include "ReportElement.h"

#include <QString>
#include <Qt>

// An element printed as one line of text in its box: clipped to the box's width (a box of
// width 0 grows with its text), top-aligned, leading spaces kept.
class TextualElement : public ReportElement {
public:
    TextualElement(const QRectF &rectMm, const FontStyle &font, Qt::Alignment alignment);

    FontStyle font() const { return m_font; }
    void setFont(const FontStyle &font) { m_font = font; }
    void setBold(bool bold) { m_font.bold = bold; }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

    // Prints nothing when the text equals the one this element printed last.
    bool suppressesRepeats() const { return m_suppressRepeats; }
    void setSuppressesRepeats(bool on) { m_suppressRepeats = on; }

    // A text wider than its box prints smaller (down to three quarters of its size) and, if it
    // still does not fit, ends at the last whole word that does: a name is never cut mid-word.
    bool fitsWidth() const { return m_fitsWidth; }
    void setFitsWidth(bool on) { m_fitsWidth = on; }

    // Whether the element prints text whole: at its size, or smaller when it is made to fit (a
    // box of width 0 holds any text). Measured with the installed font that prints it, without
    // painting.
    bool fits(const QString &text) const;

    virtual QString text(const ElementContext &context) const = 0;
    // Prints the text in its box; what the box cannot hold is cut and noted to the context.
    void render(ElementContext &context, const QRectF &placed) const override;

    static TextItem makeItem(
        const QRectF &placed, const QString &text, const FontStyle &font, Qt::Alignment alignment);
    static TextItem makeFittedItem(
        const QRectF &placed, const QString &text, const FontStyle &font, Qt::Alignment alignment);

protected:
    // What an element adds to its item before it goes on the page.
    virtual void complete(TextItem &item, const ElementContext &context) const
    {
        (void)item;
        (void)context;
    }

private:
    FontStyle m_font;
    Qt::Alignment m_alignment;
    bool m_suppressRepeats = false;
    bool m_fitsWidth = false;
};
