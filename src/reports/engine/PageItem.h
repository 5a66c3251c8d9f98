#pragma once

#include "DetalheValor.h"
#include "FontStyle.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>
#include <optional>
#include <variant>

// The primitives of a laid-out page. Coordinates are millimetres from the page's top-left corner.

// Text already clipped to its box; baseline is where the painter starts it, measured at the
// report's fixed resolution so that every device places it alike.
struct TextItem {
    QRectF rect;
    QString text;
    FontStyle font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QPointF baseline;
    // The dataset field it prints, when its source can say (the statement number is left to
    // whoever printed the report): what a reader of the page goes back to from the figure.
    std::optional<EnderecoValor> address;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double widthPt = 0.75;
};

struct FillItem {
    QRectF rect;
    QColor colour;
};

struct ImageItem {
    QRectF rect; // the area the image fills, its aspect ratio already kept
    QImage image;
};

using PageItem = std::variant<TextItem, LineItem, FillItem, ImageItem>;
