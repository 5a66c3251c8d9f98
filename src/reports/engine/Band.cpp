/*
 * Gives a band its elements: each add method builds one element type from its arguments, moves it
 * into the band's element list through add(), which takes ownership, and returns a raw pointer the
 * caller may keep for as long as the band lives. runBeforePrint hands the band itself to its
 * handler, when one is set, so the handler can hide the band or change its elements before it
 * prints.
 */
#include "Band.h"

#include "FieldElement.h"
#include "FillElement.h"
#include "ImageElement.h"
#include "LineElement.h"
#include "PageInfoElement.h"
#include "SubreportElement.h"
#include "TextElement.h"
#include "TotalElement.h"

Band::Band() = default;
Band::~Band() = default;

void Band::runBeforePrint()
{
    if (m_beforePrint)
        m_beforePrint(*this);
}

TextElement *Band::addText(
    const QRectF &rect, const QString &text, const FontStyle &font, Qt::Alignment alignment)
{
    return add(std::make_unique<TextElement>(rect, text, font, alignment));
}

FieldElement *Band::addField(const QRectF &rect, const QString &fieldName, const FontStyle &font,
    Qt::Alignment alignment, const QString &displayFormat, const ReportDataSource *source)
{
    return add(std::make_unique<FieldElement>(rect, fieldName, font, alignment, displayFormat, source));
}

TotalElement *Band::addTotal(const QRectF &rect, const QString &fieldName, const Group *scope,
    const FontStyle &font, Qt::Alignment alignment, const QString &displayFormat)
{
    return add(std::make_unique<TotalElement>(rect, fieldName, scope, font, alignment, displayFormat));
}

PageInfoElement *Band::addPageInfo(
    const QRectF &rect, const FontStyle &font, Qt::Alignment alignment, const QString &pattern)
{
    // An empty pattern falls back to PageInfoElement's default pattern, so a caller need not pass
    // one.
    return add(std::make_unique<PageInfoElement>(
        rect, font, alignment, pattern.isEmpty() ? PageInfoElement::defaultPattern() : pattern));
}

LineElement *Band::addLine(const QPointF &from, const QPointF &to, double weightPt)
{
    return add(std::make_unique<LineElement>(from, to, weightPt));
}

FillElement *Band::addFill(const QRectF &rect, const QColor &colour)
{
    return add(std::make_unique<FillElement>(rect, colour));
}

ImageElement *Band::addImage(const QRectF &rect, const QImage &image)
{
    return add(std::make_unique<ImageElement>(rect, image));
}

ImageElement *Band::addImageField(
    const QRectF &rect, const QString &fieldName, const ReportDataSource *source)
{
    return add(std::make_unique<ImageElement>(rect, fieldName, source));
}

Report *Band::addSubreport(const QRectF &rect, ReportDataSource *source)
{
    // The band keeps the subreport element; the caller gets only the Report inside it, to which it
    // adds bands.
    return &add(std::make_unique<SubreportElement>(rect, source))->report();
}
