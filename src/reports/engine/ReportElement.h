#pragma once

#include <QRectF>

class ElementContext;

// Something printed in a band. Its rect is in millimetres from the band's top-left; handlers
// may change any property between prints, and the change stays until changed again.
class ReportElement {
public:
    explicit ReportElement(const QRectF &rectMm)
        : m_rect(rectMm)
    {
    }
    virtual ~ReportElement() = default;
    ReportElement(const ReportElement &) = delete;
    ReportElement &operator=(const ReportElement &) = delete;

    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rectMm) { m_rect = rectMm; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // placed is rect moved to where it lands on the page.
    virtual void render(ElementContext &context, const QRectF &placed) const = 0;

private:
    QRectF m_rect;
    bool m_visible = true;
};
