#include "PageModel.h"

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
