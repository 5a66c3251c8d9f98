#pragma once

#include "TextualElement.h"

class Group;

// The sum of a field over the rows of a group's current instance (or of the whole report when
// scope is null). It is known before the rows print, so it may stand in the group's header.
class TotalElement : public TextualElement {
public:
    TotalElement(const QRectF &rectMm, QString fieldName, const Group *scope, const FontStyle &font,
        Qt::Alignment alignment, QString displayFormat = {});

    QString fieldName() const { return m_fieldName; }
    const Group *scope() const { return m_scope; }
    QString displayFormat() const { return m_displayFormat; }

    QString text(const ElementContext &context) const override;

private:
    QString m_fieldName;
    const Group *m_scope;
    QString m_displayFormat;
};
