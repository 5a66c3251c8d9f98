/*
 * Answers questions about a laid-out page's text items. These include plain lists of texts, the
 * first text equal to a string, and the texts that carry a dataset address in reading order or
 * under a pointer. It also builds a line-by-line reading of the page. Each query walks the page's
 * items afresh through `texts`, which keeps painting order.
 */
#include "PageModel.h"

#include "ReportFonts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A box without width grows with its text: the text is what a pointer can be over.
QRectF hitBox(const TextItem &text)
{
    QRectF box = text.rect;
    // A text with no width is measured in its font, so a pointer over the printed text still finds
    // it.
    if (box.width() <= 0.0)
        box.setWidth(ReportFonts::textWidthMm(text.font, text.text));
    return box;
}

} // namespace

std::vector<const TextItem *> ReportPage::texts() const
{
    std::vector<const TextItem *> result;
    for (const PageItem &item : items)
        if (const auto *text = std::get_if<TextItem>(&item))
            result.push_back(text);
    return result;
}

QStringList ReportPage::textStrings() const
{
    QStringList result;
    for (const TextItem *text : texts())
        result.append(text->text);
    return result;
}

const TextItem *ReportPage::findText(const QString &text) const
{
    for (const TextItem *item : texts())
        if (item->text == text)
            return item;
    return nullptr;
}

std::vector<const TextItem *> ReportPage::addressedTexts() const
{
    std::vector<const TextItem *> result;
    for (const TextItem *text : texts())
        if (text->address)
            result.push_back(text);
    // Tops within 0.01 mm count as one row, which is then ordered from the left.
    std::stable_sort(result.begin(), result.end(), [](const TextItem *a, const TextItem *b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return result;
}

const TextItem *ReportPage::addressedTextAt(const QPointF &pointMm) const
{
    // The last one painted is the one on top where boxes overlap.
    const TextItem *found = nullptr;
    for (const TextItem *text : texts())
        if (text->address && hitBox(*text).contains(pointMm))
            found = text;
    return found;
}

QStringList ReportPage::lines() const
{
    std::vector<const TextItem *> sorted = texts();
    std::stable_sort(sorted.begin(), sorted.end(), [](const TextItem *a, const TextItem *b) {
        if (std::abs(a->baseline.y() - b->baseline.y()) > 0.01)
            return a->baseline.y() < b->baseline.y();
        return a->baseline.x() < b->baseline.x();
    });
    QStringList result;
    double lineY = 0.0;
    for (const TextItem *text : sorted) {
        // A text joins a line when its baseline is within 0.01 mm of the line's first baseline.
        // For example, baselines 10.000, 10.008 and 10.015 give two lines, because 10.015 is more
        // than 0.01 from 10.000.
        if (!result.isEmpty() && std::abs(text->baseline.y() - lineY) <= 0.01) {
            result.last() += u" | "_s + text->text;
        } else {
            result.append(text->text);
            lineY = text->baseline.y();
        }
    }
    return result;
}
