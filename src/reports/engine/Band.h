#pragma once

#include "FontStyle.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <vector>

class FieldElement;
class FillElement;
class Group;
class ImageElement;
class LineElement;
class PageInfoElement;
class Report;
class ReportDataSource;
class ReportElement;
class TextElement;
class TotalElement;

// A horizontal strip of a report printed as a whole: its elements sit at millimetres from its
// top-left. The handler runs before every print with the data cursor on the current row; it may
// hide the band or change its elements.
class Band {
public:
    using Handler = std::function<void(Band &)>;

    Band();
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    double height() const { return m_height; }
    void setHeight(double heightMm) { m_height = heightMm; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    void setBeforePrint(Handler handler) { m_beforePrint = std::move(handler); }
    void runBeforePrint();

    TextElement *addText(const QRectF &rect, const QString &text, const FontStyle &font,
        Qt::Alignment alignment = Qt::AlignLeft);
    FieldElement *addField(const QRectF &rect, const QString &fieldName, const FontStyle &font,
        Qt::Alignment alignment = Qt::AlignLeft, const QString &displayFormat = {},
        const ReportDataSource *source = nullptr);
    TotalElement *addTotal(const QRectF &rect, const QString &fieldName, const Group *scope,
        const FontStyle &font, Qt::Alignment alignment = Qt::AlignRight, const QString &displayFormat = {});
    PageInfoElement *addPageInfo(const QRectF &rect, const FontStyle &font,
        Qt::Alignment alignment = Qt::AlignRight, const QString &pattern = {});
    LineElement *addLine(const QPointF &from, const QPointF &to, double weightPt = 0.75);
    FillElement *addFill(const QRectF &rect, const QColor &colour);
    ImageElement *addImage(const QRectF &rect, const QImage &image);
    ImageElement *addImageField(const QRectF &rect, const QString &fieldName, const ReportDataSource *source);
    // The subreport to fill with bands; it prints every row of source.
    Report *addSubreport(const QRectF &rect, ReportDataSource *source);

    template <typename Element> Element *add(std::unique_ptr<Element> element)
    {
        Element *raw = element.get();
        m_elements.push_back(std::move(element));
        return raw;
    }

    const std::vector<std::unique_ptr<ReportElement>> &elements() const { return m_elements; }

private:
    double m_height = 0.0;
    bool m_visible = true;
    Handler m_beforePrint;
    std::vector<std::unique_ptr<ReportElement>> m_elements;
};
