#include "ReportPageView.h"

#include "PageModel.h"
#include "PagePainter.h"

#include <QPainter>

ReportPageView::ReportPageView(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void ReportPageView::setPage(const ReportPage *page)
{
    m_page = page;
    updateGeometry();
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

QSize ReportPageView::sizeHint() const
{
    if (m_page == nullptr)
        return { 2 * Margin, 2 * Margin };
    return { qRound(m_page->sizeMm.width() * m_pixelsPerMm) + 2 * Margin,
        qRound(m_page->sizeMm.height() * m_pixelsPerMm) + 2 * Margin };
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (m_page == nullptr)
        return;

    const QSize folha(
        qRound(m_page->sizeMm.width() * m_pixelsPerMm), qRound(m_page->sizeMm.height() * m_pixelsPerMm));
    // The sheet stays centred when the view is wider than the page.
    const int x = qMax(Margin, (width() - folha.width()) / 2);
    const QRect papel(QPoint(x, Margin), folha);
    painter.fillRect(papel.translated(4, 4), QColor(70, 70, 70));
    painter.fillRect(papel, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(papel);
    painter.translate(papel.topLeft());
    PagePainter::paint(painter, *m_page, m_pixelsPerMm);
}
