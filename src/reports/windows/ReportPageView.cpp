/*
 * Draws one report page, scaled from millimetres to pixels, on a grey margin, and lets the user
 * walk through and open the amounts a predicate accepts. setPage and setDetalhavel both rebuild
 * the list of openable amounts (m_valores) and clear the selection, so the selection index always
 * refers into the current list; setPixelsPerMm only rescales. The mouse handlers map widget points
 * back to millimetres through origemFolha. Mouse and key handlers select by index through
 * seleciona, which emits selecaoMudou, and open through abre, which emits valorAberto with the
 * amount's address and text.
 */
#include "ReportPageView.h"

#include "PageModel.h"
#include "PagePainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

ReportPageView::ReportPageView(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle grey itself, so no automatic background fill is needed.
    setAutoFillBackground(false);
    // Tracking makes mouseMoveEvent run without a button held, so the cursor and tooltip can
    // change over amounts.
    setMouseTracking(true);
}

QString ReportPageView::dica()
{
    return u"Duplo clique: lançamentos"_s;
}

void ReportPageView::setPage(const ReportPage *page)
{
    m_page = page;
    // The amount list is rebuilt before anything else, since its pointers belong to the previous
    // page.
    listaValores();
    updateGeometry();
    // updateGeometry tells any layout that the hint changed; resize also applies the new size
    // directly.
    resize(sizeHint());
    update();
}

void ReportPageView::setPixelsPerMm(double pixelsPerMm)
{
    m_pixelsPerMm = pixelsPerMm;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setDetalhavel(std::function<bool(const EnderecoValor &)> detalhavel)
{
    m_detalhavel = std::move(detalhavel);
    listaValores();
    // The view takes keyboard focus only when some amounts can open; without a predicate, Tab
    // skips it.
    setFocusPolicy(m_detalhavel ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void ReportPageView::listaValores()
{
    // Clearing first means that a null page or an empty predicate leaves no amounts and no
    // selection.
    m_valores.clear();
    m_selecionado = -1;
    if (m_page == nullptr || !m_detalhavel)
        return;
    // The list keeps the order of addressedTexts; Left, Right and Tab step through it in that
    // order.
    for (const TextItem *texto : m_page->addressedTexts())
        if (m_detalhavel(*texto->address))
            m_valores.push_back(texto);
}

QSize ReportPageView::sizeHint() const
{
    if (m_page == nullptr)
        return { 2 * Margin, 2 * Margin };
    // Example: a 210 x 297 mm page at the default 2.0 px/mm gives 420 + 32 by 594 + 32, that is
    // 452 x 626 pixels.
    return { qRound(m_page->sizeMm.width() * m_pixelsPerMm) + 2 * Margin,
        qRound(m_page->sizeMm.height() * m_pixelsPerMm) + 2 * Margin };
}

QPoint ReportPageView::origemFolha() const
{
    const int largura = m_page == nullptr ? 0 : qRound(m_page->sizeMm.width() * m_pixelsPerMm);
    // The sheet stays centred when the view is wider than the page.
    return { qMax(Margin, (width() - largura) / 2), Margin };
}

QRect ReportPageView::naTela(const QRectF &caixaMm) const
{
    // Position and size are scaled separately, then rounded out to the smallest integer rectangle
    // that covers them, then shifted by the sheet's corner.
    const QRectF escala(caixaMm.topLeft() * m_pixelsPerMm, caixaMm.size() * m_pixelsPerMm);
    return escala.toAlignedRect().translated(origemFolha());
}

const TextItem *ReportPageView::valorEm(const QPoint &posicao) const
{
    if (m_page == nullptr || m_valores.empty())
        return nullptr;
    // This is the inverse of naTela: subtract the sheet's corner, then divide by the scale. For
    // example, a click at (230, 36) with the corner at (190, 16) and 2 px/mm is (20, 10) mm.
    const QPointF mm = QPointF(posicao - origemFolha()) / m_pixelsPerMm;
    const TextItem *texto = m_page->addressedTextAt(mm);
    // The page's hit test finds any addressed text; only those in m_valores, which the predicate
    // accepted, count as openable.
    const bool abre
        = texto != nullptr && std::find(m_valores.begin(), m_valores.end(), texto) != m_valores.end();
    return abre ? texto : nullptr;
}

void ReportPageView::seleciona(int indice)
{
    // -1 clears the selection. Out-of-range indices and the current index are ignored, so no
    // repaint or signal repeats for the same selection.
    if (indice < -1 || indice >= int(m_valores.size()) || indice == m_selecionado)
        return;
    m_selecionado = indice;
    update();
    // Clearing emits nothing; a real selection reports its box in widget pixels.
    if (indice >= 0)
        emit selecaoMudou(naTela(m_valores[size_t(indice)]->rect));
}

void ReportPageView::abre(int indice)
{
    if (indice < 0 || indice >= int(m_valores.size()))
        return;
    const TextItem *texto = m_valores[size_t(indice)];
    emit valorAberto(*texto->address, texto->text);
}

int ReportPageView::vertical(int sentido) const
{
    // With nothing selected, Up or Down starts at the first amount, or gives -1 when there is
    // none.
    if (m_selecionado < 0)
        return m_valores.empty() ? -1 : 0;
    const QRectF atual = m_valores[size_t(m_selecionado)]->rect;
    // The nearest line in that direction, then the amount of it nearest the selected column.
    double linha = std::numeric_limits<double>::infinity();
    for (const TextItem *texto : m_valores) {
        const double dy = (texto->rect.top() - atual.top()) * sentido;
        if (dy > 0.01 && dy < linha)
            linha = dy;
    }
    // Second pass: among amounts on that line, take the one whose centre is horizontally nearest.
    // For example, from a box centred at x = 100, boxes at x = 40 and x = 110 on the next line
    // give 110. With no line in that direction, linha stays infinite, nothing matches and the
    // selection stays.
    int melhor = m_selecionado;
    double distancia = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_valores.size(); ++i) {
        const QRectF caixa = m_valores[i]->rect;
        if (std::abs((caixa.top() - atual.top()) * sentido - linha) > 0.01)
            continue;
        const double dx = std::abs(caixa.center().x() - atual.center().x());
        if (dx < distancia) {
            distancia = dx;
            melhor = int(i);
        }
    }
    return melhor;
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painting order: grey desk, a dark shadow offset by 4 px, the white sheet, the page clipped
    // to the sheet, then the selection on top.
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (m_page == nullptr)
        return;

    const QSize folha(
        qRound(m_page->sizeMm.width() * m_pixelsPerMm), qRound(m_page->sizeMm.height() * m_pixelsPerMm));
    const QRect papel(origemFolha(), folha);
    painter.fillRect(papel.translated(4, 4), QColor(70, 70, 70));
    painter.fillRect(papel, Qt::white);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(papel);
    // PagePainter draws in sheet-local pixels. save/restore undoes the translate, the clip and the
    // hints before the selection is drawn in widget coordinates.
    painter.translate(papel.topLeft());
    PagePainter::paint(painter, *m_page, m_pixelsPerMm);
    painter.restore();
    if (m_selecionado >= 0) {
        // The box is widened by 2 px on each side and 1 px above and below, so the frame does not
        // cover the digits.
        const QRect caixa = naTela(m_valores[size_t(m_selecionado)]->rect).adjusted(-2, -1, 2, 1);
        // See-through over the page (a shaded row included), so that the figure reads as printed.
        painter.fillRect(caixa, QColor(255, 210, 0, 90));
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(caixa);
    }
}

void ReportPageView::mouseMoveEvent(QMouseEvent *event)
{
    if (valorEm(event->position().toPoint()) != nullptr) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(dica());
    } else {
        unsetCursor();
        setToolTip({});
    }
    QWidget::mouseMoveEvent(event);
}

void ReportPageView::mousePressEvent(QMouseEvent *event)
{
    // A click selects the amount under the pointer; a click elsewhere keeps the current selection.
    if (const TextItem *texto = valorEm(event->position().toPoint())) {
        const auto posicao = std::find(m_valores.begin(), m_valores.end(), texto);
        seleciona(int(posicao - m_valores.begin()));
    }
    QWidget::mousePressEvent(event);
}

void ReportPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (const TextItem *texto = valorEm(event->position().toPoint())) {
        const auto posicao = std::find(m_valores.begin(), m_valores.end(), texto);
        seleciona(int(posicao - m_valores.begin()));
        // Selecting first makes the opened amount the highlighted one. Accepting the event stops
        // it at this widget.
        abre(m_selecionado);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ReportPageView::keyPressEvent(QKeyEvent *event)
{
    // Any modifier other than the keypad flag sends the key on to QWidget, as does a page with no
    // amounts. Keypad arrows still move the selection.
    if (m_valores.empty() || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int ultimo = int(m_valores.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Right:
        // Left and Right step through the list order and stop at its ends; with no selection,
        // either key picks the first amount.
        seleciona(m_selecionado < 0 ? 0 : qMin(m_selecionado + 1, ultimo));
        break;
    case Qt::Key_Left:
        seleciona(m_selecionado < 0 ? 0 : qMax(m_selecionado - 1, 0));
        break;
    case Qt::Key_Down:
        seleciona(vertical(1));
        break;
    case Qt::Key_Up:
        seleciona(vertical(-1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with nothing selected goes on to QWidget, so a parent can still handle it.
        if (m_selecionado < 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        abre(m_selecionado);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool ReportPageView::focusNextPrevChild(bool next)
{
    // Tab walks the page's amounts; past the last (or before the first) it leaves the page.
    const int destino
        = m_selecionado < 0 ? (next ? 0 : int(m_valores.size()) - 1) : m_selecionado + (next ? 1 : -1);
    // Example: with 3 amounts and the last one selected, Tab gives 3, which is out of range, so
    // focus leaves the page. Shift+Tab with nothing selected picks the last amount. Without focus,
    // normal traversal applies.
    if (hasFocus() && destino >= 0 && destino < int(m_valores.size())) {
        seleciona(destino);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
