/*
 * Draws one panel chart in layers: the title, a wrapped legend, gridlines with their axis labels,
 * month names and the optional note, the dashed minimum line, and then each series as a line with
 * a dot per month. Positions are worked out in millimetres and multiplied by dpm, because the
 * painter is scaled down by dpm while drawing, so fonts measured in the report engine's dots come
 * out at their measured size. The painter's state is saved on entry and restored on exit, so the
 * caller's transform, pen and brush come back unchanged.
 */
#include "DesenhoGrafico.h"

#include "FontStyle.h"
#include "GraficoPainel.h"
#include "ReportFonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Drawing happens in the report engine's dots, where its fonts are measured.
constexpr double dpm = ReportFonts::dotsPerMm;

const FontStyle fonteTitulo { u"Roman 20cpi"_s, 8.0, true, false };
const FontStyle fonteTexto { u"Roman 20cpi"_s, 6.5, false, false };
const FontStyle fonteNota { u"Roman 20cpi"_s, 6.0, false, true };
const QColor corMinimo(0xc0, 0x00, 0x00);
const QColor corGrade(0xd8, 0xd8, 0xd8);
const QColor corParcial(0xee, 0xee, 0xee);

QPen caneta(const QColor &cor, double pontos, Qt::PenStyle estilo = Qt::SolidLine)
{
    // Widths are given in typographic points: divided by 72 for inches, times 25.4 for
    // millimetres, then turned into dots; 1.5 pt is about 0.53 mm.
    QPen pen(cor, pontos / 72.0 * 25.4 * dpm, estilo);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A text with its baseline start at a point given in millimetres.
void texto(QPainter &p, const FontStyle &fonte, const QPointF &baseMm, const QString &t,
    const QColor &cor = Qt::black)
{
    p.setFont(ReportFonts::fontInDots(fonte));
    p.setPen(cor);
    // The baseline point is converted to dots because the painter draws in dots while desenha has
    // it scaled.
    p.drawText(baseMm * dpm, t);
}

// The legend as rows of "swatch text" items, wrapped to the width; returns the height used.
double legenda(QPainter &p, const QRectF &area, const DescricaoGrafico &g)
{
    struct Item {
        QString texto;
        QColor cor;
        Qt::PenStyle estilo;
    };
    QList<Item> itens;
    for (const SerieGrafico &serie : g.series)
        itens << Item { serie.nome, serie.cor, Qt::SolidLine };
    if (g.minimo)
        itens << Item { g.minimo->legenda, corMinimo, Qt::DashLine };
    const double linha = 3.2;
    const double amostra = 5.0;
    double x = area.left();
    double y = area.top();
    for (const Item &item : itens) {
        const double largura = amostra + 1.0 + ReportFonts::textWidthMm(fonteTexto, item.texto) + 3.0;
        // An item starts a new row only when it is not already first on its row, so an item wider
        // than the area is still drawn, alone on its row.
        if (x > area.left() && x + largura > area.right()) {
            x = area.left();
            y += linha;
        }
        p.setPen(caneta(item.cor, 1.5, item.estilo));
        // The swatch is a short line at mid-row in the series' colour and style; its text's
        // baseline sits at three quarters of the row height.
        p.drawLine(QPointF(x, y + linha / 2) * dpm, QPointF(x + amostra, y + linha / 2) * dpm);
        texto(p, fonteTexto, { x + amostra + 1.0, y + linha * 0.75 }, item.texto);
        x += largura;
    }
    // The height from the area's top to the last row's bottom; with no items this is one row, 3.2
    // mm.
    return y + linha - area.top();
}

} // namespace

namespace DesenhoGrafico {

void desenha(QPainter &painter, const QRectF &area, const DescricaoGrafico &g)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are in the report engine's dots.
    painter.scale(1.0 / dpm, 1.0 / dpm);

    texto(painter, fonteTitulo, { area.left(), area.top() + ReportFonts::ascentMm(fonteTitulo) }, g.titulo);
    // 4.5 mm is kept for the title; the legend follows, then a 1.5 mm gap before the plot.
    double topo = area.top() + 4.5;
    topo += legenda(painter, QRectF(area.left(), topo, area.width(), area.height()), g) + 1.5;

    const QList<double> marcas = g.marcas();
    double larguraEixo = 0;
    for (double marca : marcas)
        larguraEixo = std::max(larguraEixo, ReportFonts::textWidthMm(fonteTexto, g.textoEixo(marca)));
    // The bottom keeps 4 mm for the month names and 3.2 mm more when a note is printed under them.
    const double base = area.bottom() - 4.0 - (g.nota.isEmpty() ? 0.0 : 3.2);
    // The plot starts right of the widest axis label plus a 1.5 mm gap, so every label fits to its
    // left.
    const QRectF plot(area.left() + larguraEixo + 1.5, topo + 1.5,
        area.right() - area.left() - larguraEixo - 1.5, base - topo - 1.5);
    const int meses = int(g.meses.size());
    // Each month gets one column and its point sits at the column's centre (xDe); with no months
    // the whole width is one column.
    const double coluna = meses > 0 ? plot.width() / meses : plot.width();
    const double faixa = g.eixoMaximo - g.eixoMinimo;
    const auto yDe = [&](double valor) {
        // Maps a value linearly onto the plot's height: with an axis from -10 to 30, a value of 10
        // lands halfway up. A zero range puts every value on the bottom edge.
        return faixa > 0 ? plot.bottom() - (valor - g.eixoMinimo) / faixa * plot.height() : plot.bottom();
    };
    const auto xDe = [&](int mes) { return plot.left() + (mes + 0.5) * coluna; };

    // Partial months first, under everything else.
    for (int m = 0; m < meses; ++m)
        if (g.parciais.value(m))
            painter.fillRect(QRectF(QPointF(plot.left() + m * coluna, plot.top()) * dpm,
                                 QPointF(plot.left() + (m + 1) * coluna, plot.bottom()) * dpm),
                corParcial);

    for (double marca : marcas) {
        const double y = yDe(marca);
        // The zero mark is drawn heavier and in black, so it stands out from the grey grid.
        painter.setPen(caneta(marca == 0 ? QColor(Qt::black) : corGrade, marca == 0 ? 0.75 : 0.5));
        painter.drawLine(QPointF(plot.left(), y) * dpm, QPointF(plot.right(), y) * dpm);
        const QString t = g.textoEixo(marca);
        texto(
            painter, fonteTexto, { plot.left() - 1.0 - ReportFonts::textWidthMm(fonteTexto, t), y + 1.0 }, t);
    }
    painter.setPen(caneta(Qt::black, 0.75));
    painter.drawLine(plot.topLeft() * dpm, plot.bottomLeft() * dpm);

    for (int m = 0; m < meses; ++m) {
        const QString t = g.meses.at(m);
        // Each month's name is centred under its column.
        texto(painter, fonteTexto, { xDe(m) - ReportFonts::textWidthMm(fonteTexto, t) / 2, base + 3.0 }, t);
    }
    if (!g.nota.isEmpty())
        texto(painter, fonteNota, { plot.left(), area.bottom() - 0.6 }, g.nota);

    if (g.minimo) {
        // Drawn after the grid and before the series, so the series lie over the minimum line.
        painter.setPen(caneta(corMinimo, 1.0, Qt::DashLine));
        const double y = yDe(g.minimo->valor);
        painter.drawLine(QPointF(plot.left(), y) * dpm, QPointF(plot.right(), y) * dpm);
    }

    for (const SerieGrafico &serie : g.series) {
        QPainterPath caminho;
        // Points are plotted only for months that have both a label and a value.
        for (int m = 0; m < std::min(meses, int(serie.valores.size())); ++m) {
            const QPointF ponto = QPointF(xDe(m), yDe(serie.valores.at(m))) * dpm;
            // The first point opens the path and each later one extends it.
            if (m == 0)
                caminho.moveTo(ponto);
            else
                caminho.lineTo(ponto);
        }
        painter.setPen(caneta(serie.cor, 1.25));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(caminho);
        // The dots are filled discs of 0.45 mm radius in the series' colour, with no outline.
        painter.setBrush(serie.cor);
        painter.setPen(Qt::NoPen);
        for (int m = 0; m < std::min(meses, int(serie.valores.size())); ++m)
            painter.drawEllipse(QPointF(xDe(m), yDe(serie.valores.at(m))) * dpm, 0.45 * dpm, 0.45 * dpm);
    }
    painter.restore();
}

} // namespace DesenhoGrafico
