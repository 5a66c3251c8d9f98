#pragma once

#include "DetalheValor.h"
#include "PageModel.h"

#include <QMainWindow>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QSpinBox;
class ReportPageView;

// The screen preview of a laid-out report: page thumbnails at the left, one page at a time at
// the chosen zoom, page navigation, printing, saving as PDF and exporting the statements shown
// to a workbook. The pages of several statements may follow one another, each with its own
// page numbers and frame.
class TFrmVisualizaRelatorio : public QMainWindow {
    Q_OBJECT
public:
    enum class Zoom { PaginaInteira, LarguraPagina, Percentual };

    explicit TFrmVisualizaRelatorio(PageModel model, const QString &titulo, QWidget *parent = nullptr);

    const PageModel &model() const { return m_model; }

    int currentPage() const { return m_current; } // 0-based
    void setCurrentPage(int index);

    // The zoom chosen is remembered for the next preview.
    Zoom zoom() const { return m_zoom; }
    int zoomPercent() const { return m_percent; }
    void setZoom(Zoom zoom, int percent = 100);

    // The captions under the page thumbnails, one a page ("Quadro 5.1 - p. 2"), when several
    // statements follow one another; until set: "Página N".
    void setRotulosPaginas(const QStringList &rotulos);

    // The name the files of what is shown take, without extension: "Quadro 5.1 - 01-01-2019 a
    // 31-03-2019". Until set: "Relatório".
    void setNomeArquivo(const QString &nome) { m_nomeArquivo = nome; }
    QString nomeArquivo() const { return m_nomeArquivo; }

    // Where "Salvar PDF" proposes to write: that name in the folder the user saved to last
    // (at first the documents folder).
    QString arquivoPdfProposto() const;
    static QString pastaLembrada();

    // Writes the report to the file; false (and a message) when the file cannot be written.
    // The folder is remembered for the next proposal.
    bool salvarPdf(const QString &fileName);

    // What "Exportar planilha" writes: the statements shown, to the file given; false with
    // *erro filled when it cannot. Until one is set the action is disabled.
    using ExportaPlanilha = std::function<bool(const QString &arquivo, QString *erro)>;
    void setExportaPlanilha(ExportaPlanilha exporta, const QString &nomePlanilha);
    QString arquivoPlanilhaProposto() const;
    bool exportarPlanilha(const QString &fileName);

    // What a double-click or Enter on an amount does, given by whoever printed the report (it
    // knows what the amounts are): `detalhavel` tells the amounts that have journal rows behind
    // them, `abre` opens them with the amount's text as printed. Until set, amounts are text.
    struct Detalhe {
        std::function<bool(const EnderecoValor &)> detalhavel;
        std::function<void(const EnderecoValor &, const QString &impresso)> abre;
    };
    void setDetalhe(Detalhe detalhe);
    ReportPageView *pagina() const { return m_view; }

    // Opens the preview maximised in front of the window that asked for it, without blocking:
    // the caller's window stays modal underneath and the preview closes by itself.
    void abre();

public slots:
    void imprimir();
    void salvarComo();
    void exportarPlanilhaComo();

protected:
    // Overridable so that the tests answer for the user.
    virtual QString escolheArquivoPdf();
    virtual QString escolheArquivoPlanilha();
    virtual void mensagem(const QString &texto);

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolBar();
    void buildThumbnails();
    void applyZoom();
    void aplicaZoom(Zoom zoom, int percent); // without remembering it
    void passoZoom(int sentido); // Ctrl+wheel: the next zoom up (1) or down (-1)
    void navega(int key); // Home, End, PgUp, PgDn
    void refreshNavigation();
    double screenPixelsPerMm() const;

    PageModel m_model;
    QString m_titulo;
    QString m_nomeArquivo;
    ExportaPlanilha m_exportaPlanilha;
    Detalhe m_detalhe;
    QString m_nomePlanilha;
    QAction *m_planilhaAction = nullptr;
    int m_current = 0;
    Zoom m_zoom = Zoom::LarguraPagina;
    int m_percent = 100;

    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QListWidget *m_thumbnails = nullptr;
    QSpinBox *m_pageSpin = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoomCombo = nullptr;
    QList<QAction *> m_backActions;
    QList<QAction *> m_forwardActions;
};
