/*
 * A text element whose printed text is a caption stored in the element itself; handlers can
 * replace that caption between prints.
 */
#pragma once

#include "TextualElement.h"

// A caption; handlers may change its text.
class TextElement : public TextualElement {
public:
    TextElement(const QRectF &rectMm, QString text, const FontStyle &font, Qt::Alignment alignment)
        : TextualElement(rectMm, font, alignment)
        , m_text(std::move(text))
    {
    }

    QString caption() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // The context is ignored, so every print shows the caption as last set.
    QString text(const ElementContext &) const override { return m_text; }

private:
    QString m_text;
};
