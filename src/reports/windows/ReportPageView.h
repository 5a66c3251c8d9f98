#pragma once

#include "DetalheValor.h"

#include <QWidget>
#include <functional>
#include <vector>

struct ReportPage;
struct TextItem;

// One page of a laid-out report on screen, as paper on a grey desk. The amounts that have rows
// behind them (as the report's printer says) answer the pointer and the keyboard: the pointer
// over one shows it can be opened, a click or the arrow keys select one, a double-click or
// Enter opens it.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPage(const ReportPage *page); // not owned; nullptr shows the desk alone
    void setPixelsPerMm(double pixelsPerMm);
    double pixelsPerMm() const { return m_pixelsPerMm; }

    // Which addressed amounts open; until set, none does and the page is only a picture.
    void setDetalhavel(std::function<bool(const EnderecoValor &)> detalhavel);

    // The amounts of the page that open, in reading order, and the one selected (-1: none).
    const std::vector<const TextItem *> &valores() const { return m_valores; }
    int selecionado() const { return m_selecionado; }
    void seleciona(int indice);
    // The amount under a point of the widget, or nullptr.
    const TextItem *valorEm(const QPoint &posicao) const;
    // Where a box of the page lies in the widget.
    QRect naTela(const QRectF &caixaMm) const;

    QSize sizeHint() const override;

    static constexpr int Margin = 16; // desk around the sheet, in pixels
    static QString dica(); // the pointer's hint over an amount that opens

signals:
    void valorAberto(const EnderecoValor &endereco, const QString &texto);
    // The selection moved to that area of the widget (for the scroll area around it).
    void selecaoMudou(const QRect &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPoint origemFolha() const; // the sheet's top-left corner in the widget
    void listaValores();
    void abre(int indice);
    int vertical(int sentido) const; // the amount above (-1) or below (1) the selected one

    const ReportPage *m_page = nullptr;
    double m_pixelsPerMm = 2.0;
    std::function<bool(const EnderecoValor &)> m_detalhavel;
    std::vector<const TextItem *> m_valores;
    int m_selecionado = -1;
};
