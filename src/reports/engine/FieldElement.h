#pragma once

#include "TextualElement.h"

class ReportDataSource;

// A field of the current row, through a display format (see DisplayFormat); null prints nothing.
// Without a source of its own it reads the rows of the report it belongs to.
class FieldElement : public TextualElement {
public:
    FieldElement(const QRectF &rectMm, QString fieldName, const FontStyle &font, Qt::Alignment alignment,
        QString displayFormat = {}, const ReportDataSource *source = nullptr);

    QString fieldName() const { return m_fieldName; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }

    QString text(const ElementContext &context) const override;

protected:
    // The item carries the address of the field it prints.
    void complete(TextItem &item, const ElementContext &context) const override;

private:
    QString m_fieldName;
    QString m_displayFormat;
    const ReportDataSource *m_source;
};
