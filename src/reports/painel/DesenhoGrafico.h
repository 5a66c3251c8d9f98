#pragma once

#include <QRectF>

class QPainter;
struct DescricaoGrafico;

// Draws one chart of the panel as vectors (lines and text, no bitmap) inside `area`, in a
// painter whose unit is the millimetre: the printed panel's charts, from the same description
// the window hands to Qt Charts.
namespace DesenhoGrafico {

void desenha(QPainter &painter, const QRectF &area, const DescricaoGrafico &grafico);

} // namespace DesenhoGrafico
