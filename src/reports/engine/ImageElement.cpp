/*
 * Renders an image element from either a fixed picture or image bytes read from a field, scaled
 * into the placed box.
 */
#include "ImageElement.h"

#include "ElementContext.h"

ImageElement::ImageElement(const QRectF &rectMm, const QImage &image)
    : ReportElement(rectMm)
    , m_image(image)
{
}

ImageElement::ImageElement(const QRectF &rectMm, QString fieldName, const ReportDataSource *source)
    : ReportElement(rectMm)
    , m_fieldName(std::move(fieldName))
    , m_source(source)
{
}

void ImageElement::render(ElementContext &context, const QRectF &placed) const
{
    QImage image = m_image;
    // When a field name is set, the field's bytes replace the fixed image.
    if (!m_fieldName.isEmpty())
        image = QImage::fromData(context.fieldValue(m_source, m_fieldName).toByteArray());
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    // The scaling keeps the aspect ratio: a 200×100 image in a 50×50 box becomes 50×25, centred
    // with 12.5 left blank above and below.
    QSizeF size = QSizeF(image.size()).scaled(placed.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(placed.center());
    context.addItem(ImageItem { target, image });
}
