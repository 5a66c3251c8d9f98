#pragma once

#include "PageItem.h"

#include <QString>
#include <QVariant>
#include <optional>

class Group;
class PageInfoElement;
class ReportDataSource;
class ReportElement;
class TextualElement;

// What an element sees of the layout while it prints: the current row, the totals of the
// current groups, and the page it prints on.
class ElementContext {
public:
    virtual ~ElementContext() = default;

    // The field of the current row of source, or of the report's own rows when source is null.
    virtual QVariant fieldValue(const ReportDataSource *source, const QString &fieldName) const = 0;
    // Where that field of the current row is kept, when its source can say.
    virtual std::optional<EnderecoValor> address(
        const ReportDataSource *source, const QString &fieldName) const = 0;
    // The sum of a field over the rows of the current instance of scope (null: the whole report).
    virtual double total(const QString &fieldName, const Group *scope) const = 0;
    // The text to print for an element that does not repeat itself: empty when it equals the last one.
    virtual QString unlessRepeated(const ReportElement &element, const QString &text) = 0;

    virtual void addItem(PageItem item) = 0;
    // A text that its box did not hold whole: printed is what the item kept of text.
    virtual void noteCut(const TextualElement &element, const QString &text, const QString &printed) = 0;
    // Page number texts are known only once every page is laid out.
    virtual void addPageInfo(const PageInfoElement &element, const QRectF &placed) = 0;

protected:
    ElementContext() = default;
    ElementContext(const ElementContext &) = default;
    ElementContext &operator=(const ElementContext &) = default;
};
