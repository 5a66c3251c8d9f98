#include "PageModel.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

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
        if (!result.isEmpty() && std::abs(text->baseline.y() - lineY) <= 0.01) {
            result.last() += u" | "_s + text->text;
        } else {
            result.append(text->text);
            lineY = text->baseline.y();
        }
    }
    return result;
}
