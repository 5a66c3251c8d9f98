#pragma once

#include "FontStyle.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

// The one place where report font names become installed fonts, and where text is measured.
// Reports name old printer fonts; they are mapped to fonts shipped with the system so that a
// statement looks the same on every machine. Measuring happens at a fixed resolution in
// "dots" (1/1200 inch) so that the page model does not depend on the output device.
class ReportFonts {
public:
    static constexpr double dotsPerInch = 1200.0;
    static constexpr double dotsPerMm = dotsPerInch / 25.4;

    static QString installedFamily(const QString &reportFamily);

    // The font to draw with in a coordinate system of dots.
    static QFont fontInDots(const FontStyle &fontSpec);

    static double textWidthMm(const FontStyle &fontSpec, const QString &text);
    static double ascentMm(const FontStyle &fontSpec);

    // The longest prefix of text that fits in widthMm (all of it when widthMm is not positive);
    // its width goes to clippedWidthMm.
    static QString clipToWidth(
        const FontStyle &fontSpec, const QString &text, double widthMm, double *clippedWidthMm = nullptr);

    // Where the baseline of a text textWidthMm wide starts when it is aligned inside rect (top-aligned).
    static QPointF baselineOrigin(
        const FontStyle &fontSpec, double textWidthMm, const QRectF &rect, Qt::Alignment alignment);
};
