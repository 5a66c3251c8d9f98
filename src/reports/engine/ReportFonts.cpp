/*
 * Maps report font names to installed families, builds fonts sized in 1200-dpi dots, and measures
 * text through cached font metrics, dividing dots by dotsPerMm to get millimetres. clipToWidth and
 * baselineOrigin build on textWidthMm and ascentMm to place one top-aligned line of text inside a
 * box.
 */
#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

QString ReportFonts::installedFamily(const QString &reportFamily)
{
    static const QHash<QString, QString> families {
        { u"Roman 20cpi"_s, u"DejaVu Sans Condensed"_s },
        { u"Draft 10cpi"_s, u"DejaVu Sans"_s },
        { u"Courier New"_s, u"Liberation Mono"_s },
        { u"DejaVu Sans Condensed"_s, u"DejaVu Sans Condensed"_s },
        { u"Liberation Mono"_s, u"Liberation Mono"_s },
    };
    // Any report name missing from the table falls back to the default family.
    return families.value(reportFamily, u"DejaVu Sans"_s);
}

QFont ReportFonts::fontInDots(const FontStyle &fontSpec)
{
    QFont font(installedFamily(fontSpec.family));
    // Points become dots: a 9 pt font is 9 × 1200 / 72 = 150 pixels, and the lower bound of 1
    // keeps a tiny size from rounding to zero.
    font.setPixelSize(qMax(1, qRound(fontSpec.pointSize * dotsPerInch / 72.0)));
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

const QFontMetricsF &metricsFor(const FontStyle &fontSpec)
{
    // Measuring is hot during layout; fonts are few, so the metrics are kept for the whole run
    // (never destroyed: they must not outlive the application object at exit).
    using Key = std::tuple<QString, double, bool, bool>;
    static auto *cache = new std::map<Key, QFontMetricsF>;
    // The key holds the report family and not the installed one, so two names that map to the same
    // family still get separate cache entries.
    const Key key { fontSpec.family, fontSpec.pointSize, fontSpec.bold, fontSpec.italic };
    auto it = cache->find(key);
    if (it == cache->end())
        it = cache->emplace(key, QFontMetricsF(ReportFonts::fontInDots(fontSpec))).first;
    return it->second;
}

} // namespace

double ReportFonts::textWidthMm(const FontStyle &fontSpec, const QString &text)
{
    return metricsFor(fontSpec).horizontalAdvance(text) / dotsPerMm;
}

double ReportFonts::ascentMm(const FontStyle &fontSpec)
{
    return metricsFor(fontSpec).ascent() / dotsPerMm;
}

QString ReportFonts::clipToWidth(
    const FontStyle &fontSpec, const QString &text, double widthMm, double *clippedWidthMm)
{
    const double fullWidth = textWidthMm(fontSpec, text);
    // A non-positive width means no limit, and a text that already fits comes back whole with its
    // full width.
    if (widthMm <= 0.0 || fullWidth <= widthMm) {
        if (clippedWidthMm)
            *clippedWidthMm = fullWidth;
        return text;
    }
    int low = 0;
    int high = int(text.size());
    // mid rounds up so that low always advances: with low 0 and high 10 it tries 5, then 8 if 5
    // fits or 2 if not, ending at 0 when not even one character fits.
    while (low < high) { // largest length whose prefix fits
        const int mid = (low + high + 1) / 2;
        if (textWidthMm(fontSpec, text.left(mid)) <= widthMm)
            low = mid;
        else
            high = mid - 1;
    }
    if (clippedWidthMm)
        *clippedWidthMm = textWidthMm(fontSpec, text.left(low));
    return text.left(low);
}

QPointF ReportFonts::baselineOrigin(
    const FontStyle &fontSpec, double width, const QRectF &rect, Qt::Alignment alignment)
{
    double x = rect.left();
    // Right alignment wins when both horizontal flags are set; with neither, the text starts at
    // the rect's left edge.
    if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2.0;
    // The baseline sits one ascent below the rect's top, so the text hangs from the top edge.
    return { x, rect.top() + ascentMm(fontSpec) };
}
