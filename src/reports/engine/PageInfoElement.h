#pragma once

#include "TextualElement.h"

// The page description: a pattern where %1 is the page number and %2 the page count.
class PageInfoElement : public TextualElement {
public:
    PageInfoElement(const QRectF &rectMm, const FontStyle &font, Qt::Alignment alignment, QString pattern);

    static QString defaultPattern();

    QString textFor(int pageNumber, int pageCount) const;

    QString text(const ElementContext &) const override { return {}; }
    void render(ElementContext &context, const QRectF &placed) const override;

private:
    QString m_pattern;
};
