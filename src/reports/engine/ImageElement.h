#pragma once

#include "ReportElement.h"

#include <QImage>
#include <QString>

class ReportDataSource;

// A picture fitted into its box with its aspect ratio kept and centred: either a fixed image or
// the image bytes held in a field (nothing prints when they are empty or unreadable).
class ImageElement : public ReportElement {
public:
    ImageElement(const QRectF &rectMm, const QImage &image);
    ImageElement(const QRectF &rectMm, QString fieldName, const ReportDataSource *source);

    void render(ElementContext &context, const QRectF &placed) const override;

private:
    QImage m_image;
    QString m_fieldName;
    const ReportDataSource *m_source = nullptr;
};
