/*
 * A print preview window over a PageModel. A ReportPageView in a scroll area shows one page at a
 * time, a docked list holds rendered thumbnails, and a toolbar offers printing, PDF saving,
 * optional spreadsheet export, page navigation and zoom. Every page change goes through
 * setCurrentPage. It clamps the index, reapplies zoom and calls refreshNavigation, which brings
 * the spin box, list, actions and status text into line with signals blocked. The zoom choice and
 * the last save folder are kept in QSettings. An event filter on the child widgets handles page
 * keys and Ctrl+wheel, and abre() shows the window maximised, application-modal and deleted on
 * close.
 */
#include "TFrmVisualizaRelatorio.h"

#include "MensagemTexto.h"
#include "PagePainter.h"
#include "PdfExporter.h"
#include "PrinterOutput.h"
#include "ReportPageView.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

constexpr int kThumbnailWidth = 150;

QImage thumbnail(const ReportPage &page)
{
    // The scale is pixels per mm that makes the image 150 px wide. For an A4 page of 210×297 mm
    // the scale is about 0.714, so the image is 150×212.
    const double scale = kThumbnailWidth / page.sizeMm.width();
    QImage image(QSize(kThumbnailWidth, qRound(page.sizeMm.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PagePainter::paint(painter, page, scale);
    painter.setPen(QColor(90, 90, 90));
    // The rectangle is shrunk by one pixel at the right and bottom, so the border falls inside the
    // image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

constexpr int kPercentuais[] = { 50, 75, 100, 125, 150, 200 };

// The zoom the user chose last, for the next preview.
QSettings preferencias()
{
    // These names pick the settings store; the keys zoom, percentual and pasta all live in it.
    return QSettings(u"Ensino"_s, u"Visualizacao"_s);
}

bool teclaDePagina(int key)
{
    // Both eventFilter and keyPressEvent use this set, so the two stay in step.
    return key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

TFrmVisualizaRelatorio::TFrmVisualizaRelatorio(PageModel model, const QString &titulo, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_model(std::move(model))
    , m_titulo(titulo)
    , m_nomeArquivo(u"Relatório"_s)
{
    setObjectName(u"ppViewer"_s);
    setWindowTitle(u"Visualização de Impressão - "_s + titulo);
    resize(1000, 700);

    // The view is created without a parent; setWidget makes the scroll area its owner.
    m_view = new ReportPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setStyleSheet(u"QScrollArea { background: rgb(128,128,128); border: none; }"_s);
    setCentralWidget(m_scroll);
    // The scroll moves so the selected area's centre is visible, with half its size plus Margin
    // around it on each side.
    connect(m_view, &ReportPageView::selecaoMudou, this, [this](const QRect &area) {
        m_scroll->ensureVisible(area.center().x(), area.center().y(),
            area.width() / 2 + ReportPageView::Margin, area.height() / 2 + ReportPageView::Margin);
    });
    connect(m_view, &ReportPageView::valorAberto, this,
        [this](const EnderecoValor &endereco, const QString &texto) {
            // Without an abre callback, opening a value does nothing.
            if (m_detalhe.abre)
                m_detalhe.abre(endereco, texto);
        });

    buildToolBar();
    buildThumbnails();
    m_pageCount = new QLabel(this);
    statusBar()->addPermanentWidget(m_pageCount);

    {
        const QSettings lembrado = preferencias();
        // A stored zoom is used only if its mode is within the enum's range and its percentage is
        // between 10 and 800. Otherwise the default, page width (combo index 1), stays. aplicaZoom
        // is used rather than setZoom, so nothing is written back.
        const int modo = lembrado.value(u"zoom"_s, int(Zoom::LarguraPagina)).toInt();
        const int percent = lembrado.value(u"percentual"_s, 100).toInt();
        if (modo >= int(Zoom::PaginaInteira) && modo <= int(Zoom::Percentual) && percent >= 10
            && percent <= 800)
            aplicaZoom(Zoom(modo), percent);
    }
    setCurrentPage(0);
    applyZoom();

    // Page keys move pages wherever the focus is in the window (the zoom box, the page number,
    // the thumbnails), and Ctrl+wheel zooms over the page.
    for (QWidget *filho : findChildren<QWidget *>())
        filho->installEventFilter(this);
}

void TFrmVisualizaRelatorio::buildToolBar()
{
    QToolBar *barra = addToolBar(u"Visualização"_s);
    barra->setObjectName(u"barraVisualizacao"_s);
    barra->setMovable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setIconSize(QSize(20, 20));

    QAction *imprime
        = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), u"Imprimir"_s);
    imprime->setShortcut(QKeySequence::Print);
    connect(imprime, &QAction::triggered, this, &TFrmVisualizaRelatorio::imprimir);
    QAction *salva = barra->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), u"Salvar PDF"_s);
    salva->setShortcut(QKeySequence::Save);
    connect(salva, &QAction::triggered, this, &TFrmVisualizaRelatorio::salvarComo);
    m_planilhaAction
        = barra->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), u"Exportar planilha"_s);
    m_planilhaAction->setObjectName(u"exportaPlanilha"_s);
    m_planilhaAction->setEnabled(false);
    connect(m_planilhaAction, &QAction::triggered, this, &TFrmVisualizaRelatorio::exportarPlanilhaComo);
    barra->addSeparator();

    QAction *primeira
        = barra->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), u"Primeira página"_s);
    connect(primeira, &QAction::triggered, this, [this] { setCurrentPage(0); });
    QAction *anterior
        = barra->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), u"Página anterior"_s);
    connect(anterior, &QAction::triggered, this, [this] { setCurrentPage(m_current - 1); });
    m_backActions = { primeira, anterior };

    m_pageSpin = new QSpinBox(this);
    // qMax keeps the range valid with no pages; the box then shows 1.
    m_pageSpin->setRange(1, qMax(1, m_model.pageCount()));
    m_pageSpin->setToolTip(u"Página"_s);
    // The value is emitted on Enter or focus loss, not on each digit, so typing "12" does not
    // first jump to page 1.
    m_pageSpin->setKeyboardTracking(false);
    // The spin box counts from 1 and pages from 0.
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int value) { setCurrentPage(value - 1); });
    barra->addWidget(m_pageSpin);
    auto *total = new QLabel(u" de %1 "_s.arg(m_model.pageCount()), this);
    barra->addWidget(total);

    QAction *proxima
        = barra->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), u"Próxima página"_s);
    connect(proxima, &QAction::triggered, this, [this] { setCurrentPage(m_current + 1); });
    QAction *ultima
        = barra->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), u"Última página"_s);
    // With no pages this asks for page -1, which setCurrentPage handles.
    connect(ultima, &QAction::triggered, this, [this] { setCurrentPage(m_model.pageCount() - 1); });
    m_forwardActions = { proxima, ultima };
    for (QAction *navegacao : { primeira, anterior, proxima, ultima }) {
        if (auto *botao = qobject_cast<QToolButton *>(barra->widgetForAction(navegacao)))
            botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    barra->addSeparator();

    m_zoomCombo = new QComboBox(this);
    m_zoomCombo->setToolTip(u"Zoom"_s);
    // The item data -1 and -2 stand for the two fitted modes, and the other items carry their
    // percentage. Both the lambda below and aplicaZoom decode them this way.
    m_zoomCombo->addItem(u"Página inteira"_s, -1);
    m_zoomCombo->addItem(u"Largura da página"_s, -2);
    for (int percent : kPercentuais)
        m_zoomCombo->addItem(u"%1%"_s.arg(percent), percent);
    m_zoomCombo->setCurrentIndex(1);
    // activated fires only on a user choice, so aplicaZoom's setCurrentIndex does not come back
    // here and rewrite the settings.
    connect(m_zoomCombo, &QComboBox::activated, this, [this](int index) {
        const int valor = m_zoomCombo->itemData(index).toInt();
        if (valor == -1)
            setZoom(Zoom::PaginaInteira);
        else if (valor == -2)
            setZoom(Zoom::LarguraPagina);
        else
            setZoom(Zoom::Percentual, valor);
    });
    barra->addWidget(m_zoomCombo);
    barra->addSeparator();

    QAction *fecha = barra->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), u"Fechar"_s);
    connect(fecha, &QAction::triggered, this, &QWidget::close);
}

void TFrmVisualizaRelatorio::buildThumbnails()
{
    m_thumbnails = new QListWidget(this);
    m_thumbnails->setViewMode(QListView::ListMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    m_thumbnails->setIconSize(QSize(kThumbnailWidth, kThumbnailWidth));
    m_thumbnails->setSpacing(6);
    m_thumbnails->setStyleSheet(u"QListWidget { background: rgb(96,96,96); color: white; }"_s);
    for (int i = 0; i < m_model.pageCount(); ++i) {
        auto *item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(thumbnail(m_model.page(i)))), u"Página %1"_s.arg(i + 1), m_thumbnails);
        item->setTextAlignment(Qt::AlignCenter);
    }
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setResizeMode(QListView::Adjust);
    m_thumbnails->setWrapping(false);
    m_thumbnails->setFlow(QListView::TopToBottom);
    // Row -1, given when the selection is cleared, is ignored.
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            setCurrentPage(row);
    });

    auto *dock = new QDockWidget(u"Páginas"_s, this);
    dock->setObjectName(u"miniaturas"_s);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(m_thumbnails);
    // The list is fixed at the thumbnail width plus 40 px.
    m_thumbnails->setFixedWidth(kThumbnailWidth + 40);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
}

void TFrmVisualizaRelatorio::setCurrentPage(int index)
{
    // With no pages the view is cleared and the index held at 0.
    if (m_model.pageCount() == 0) {
        m_current = 0;
        m_view->setPage(nullptr);
        refreshNavigation();
        return;
    }
    // With 5 pages, 7 becomes 4 and -1 becomes 0.
    index = qBound(0, index, m_model.pageCount() - 1);
    const bool otherPage = index != m_current;
    m_current = index;
    m_view->setPage(&m_model.page(index));
    applyZoom(); // pages of one report may lie differently
    // The scroll goes back to the top only on a real page change, so choosing the same page keeps
    // its position.
    if (otherPage)
        m_scroll->verticalScrollBar()->setValue(0);
    refreshNavigation();
}

void TFrmVisualizaRelatorio::setZoom(Zoom zoom, int percent)
{
    aplicaZoom(zoom, percent);
    QSettings lembrado = preferencias();
    lembrado.setValue(u"zoom"_s, int(zoom));
    lembrado.setValue(u"percentual"_s, percent);
}

void TFrmVisualizaRelatorio::aplicaZoom(Zoom zoom, int percent)
{
    m_zoom = zoom;
    m_percent = percent;
    // The combo follows the mode without emitting activated. A percentage not in the list, such as
    // 110 from the settings, leaves the combo as it was.
    for (int i = 0; i < m_zoomCombo->count(); ++i) {
        const int valor = m_zoomCombo->itemData(i).toInt();
        if ((zoom == Zoom::PaginaInteira && valor == -1) || (zoom == Zoom::LarguraPagina && valor == -2)
            || (zoom == Zoom::Percentual && valor == percent)) {
            m_zoomCombo->setCurrentIndex(i);
            break;
        }
    }
    applyZoom();
}

double TFrmVisualizaRelatorio::screenPixelsPerMm() const
{
    // Logical DPI over 25.4 mm per inch: 96 dpi gives about 3.78 px/mm.
    return logicalDpiX() / 25.4;
}

void TFrmVisualizaRelatorio::applyZoom()
{
    if (m_model.pageCount() == 0)
        return;
    const QSizeF folha = m_model.page(m_current).sizeMm;
    // The space is the viewport less Margin on each side and 4 px more.
    const QSize area = m_scroll->viewport()->size()
        - QSize(2 * ReportPageView::Margin + 4, 2 * ReportPageView::Margin + 4);
    // At 96 dpi and 125 % the scale is 4.72. With an area of 800×600 and a 210×297 mm page, page
    // width gives 800/210 ≈ 3.81, and whole page gives min(3.81, 600/297 ≈ 2.02) = 2.02.
    double scale = screenPixelsPerMm() * m_percent / 100.0;
    if (m_zoom == Zoom::LarguraPagina)
        scale = area.width() / folha.width();
    else if (m_zoom == Zoom::PaginaInteira)
        scale = qMin(area.width() / folha.width(), area.height() / folha.height());
    // The 0.5 px/mm floor stops a very small window from shrinking the page to nothing or to a
    // negative scale.
    m_view->setPixelsPerMm(qMax(0.5, scale));
}

void TFrmVisualizaRelatorio::refreshNavigation()
{
    const int total = m_model.pageCount();
    {
        // The blockers keep valueChanged and currentRowChanged from calling setCurrentPage again.
        const QSignalBlocker blockSpin(m_pageSpin);
        m_pageSpin->setValue(m_current + 1);
    }
    {
        const QSignalBlocker blockList(m_thumbnails);
        m_thumbnails->setCurrentRow(total == 0 ? -1 : m_current);
    }
    for (QAction *action : std::as_const(m_backActions))
        action->setEnabled(m_current > 0);
    for (QAction *action : std::as_const(m_forwardActions))
        action->setEnabled(m_current + 1 < total);
    m_pageCount->setText(
        total == 0 ? u"Nenhuma página"_s : u"Página %1 de %2"_s.arg(m_current + 1).arg(total));
}

void TFrmVisualizaRelatorio::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Only the fitted modes follow the window size.
    if (m_zoom != Zoom::Percentual)
        applyZoom();
}

bool TFrmVisualizaRelatorio::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only keys with no modifier (keypad allowed) are taken, so Ctrl+End reaches the widget.
        // Consuming the event means PageDown in the spin box turns the page instead of stepping
        // the box.
        if (teclaDePagina(key->key()) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            navega(key->key());
            return true;
        }
    } else if (event->type() == QEvent::Wheel && (watched == m_view || watched == m_scroll->viewport())) {
        const auto *roda = static_cast<QWheelEvent *>(event);
        if (roda->modifiers() & Qt::ControlModifier) {
            if (roda->angleDelta().y() != 0)
                passoZoom(roda->angleDelta().y() > 0 ? 1 : -1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFrmVisualizaRelatorio::passoZoom(int sentido)
{
    // From a fitted zoom the steps start at the size the page has now.
    const int atual = m_zoom == Zoom::Percentual
        ? m_percent
        : qRound(m_view->pixelsPerMm() / screenPixelsPerMm() * 100.0);
    // The step starts at the end of the list, so a step past the end stays there. From 119, up
    // gives 125 and down gives 100; from 200 up stays 200; from 50 down stays 50.
    int escolhido = sentido > 0 ? kPercentuais[std::size(kPercentuais) - 1] : kPercentuais[0];
    for (int percent : kPercentuais) {
        if (sentido > 0 && percent > atual) {
            escolhido = percent;
            break;
        }
        // Going down keeps overwriting, so the largest value below atual wins.
        if (sentido < 0 && percent < atual)
            escolhido = percent;
    }
    setZoom(Zoom::Percentual, escolhido);
}

void TFrmVisualizaRelatorio::navega(int key)
{
    switch (key) {
    case Qt::Key_PageDown:
        setCurrentPage(m_current + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentPage(m_current - 1);
        break;
    case Qt::Key_Home:
        setCurrentPage(0);
        break;
    case Qt::Key_End:
        setCurrentPage(m_model.pageCount() - 1);
        break;
    default:
        break;
    }
}

void TFrmVisualizaRelatorio::keyPressEvent(QKeyEvent *event)
{
    // These keys are also handled here when they reach the window itself rather than a filtered
    // child.
    if (teclaDePagina(event->key())) {
        navega(event->key());
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        break;
    default:
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TFrmVisualizaRelatorio::imprimir()
{
    if (m_model.pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_titulo);
    QPrintDialog dialogo(&printer, this);
    dialogo.setWindowTitle(u"Imprimir"_s);
    dialogo.setMinMax(1, m_model.pageCount());
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // de and ate stay 0 when the user chose neither a page range nor the current page.
    int de = 0;
    int ate = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        de = printer.fromPage();
        ate = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // The number is 1-based, like the dialog's fromPage.
        de = ate = m_current + 1;
    }
    if (!PrinterOutput::print(m_model, printer, de, ate))
        mensagem(u"Não foi possível imprimir o relatório."_s);
}

QString TFrmVisualizaRelatorio::pastaLembrada()
{
    const QString pasta = preferencias().value(u"pasta"_s).toString();
    // A remembered folder is used only while it is still a directory; otherwise Documents is
    // proposed.
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        return pasta;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString TFrmVisualizaRelatorio::arquivoPdfProposto() const
{
    return QDir(pastaLembrada()).filePath(m_nomeArquivo + u".pdf"_s);
}

QString TFrmVisualizaRelatorio::arquivoPlanilhaProposto() const
{
    return QDir(pastaLembrada()).filePath(m_nomePlanilha);
}

QString TFrmVisualizaRelatorio::escolheArquivoPdf()
{
    return QFileDialog::getSaveFileName(
        this, u"Salvar como PDF"_s, arquivoPdfProposto(), u"Arquivo PDF (*.pdf)"_s);
}

QString TFrmVisualizaRelatorio::escolheArquivoPlanilha()
{
    return QFileDialog::getSaveFileName(
        this, u"Exportar planilha"_s, arquivoPlanilhaProposto(), u"Pasta de trabalho do Excel (*.xlsx)"_s);
}

void TFrmVisualizaRelatorio::setRotulosPaginas(const QStringList &rotulos)
{
    // This stops at the shorter of the two, so extra labels are ignored and missing ones keep
    // "Página n".
    for (int i = 0; i < m_thumbnails->count() && i < rotulos.size(); ++i)
        m_thumbnails->item(i)->setText(rotulos.at(i));
}

void TFrmVisualizaRelatorio::setExportaPlanilha(ExportaPlanilha exporta, const QString &nomePlanilha)
{
    m_exportaPlanilha = std::move(exporta);
    m_nomePlanilha = nomePlanilha;
    // The action is enabled only when a callback is set; an empty function disables it.
    m_planilhaAction->setEnabled(bool(m_exportaPlanilha));
}

void TFrmVisualizaRelatorio::setDetalhe(Detalhe detalhe)
{
    m_detalhe = std::move(detalhe);
    m_view->setDetalhavel(m_detalhe.detalhavel);
    // The hint appears only when values can be opened.
    if (m_detalhe.detalhavel)
        statusBar()->showMessage(u"Duplo clique ou Enter num valor: os lançamentos que o formam"_s);
}

void TFrmVisualizaRelatorio::mensagem(const QString &texto)
{
    mensagemTexto(this, QMessageBox::Warning, u"Atenção"_s, texto);
}

void TFrmVisualizaRelatorio::salvarComo()
{
    const QString arquivo = escolheArquivoPdf();
    if (!arquivo.isEmpty())
        salvarPdf(arquivo);
}

bool TFrmVisualizaRelatorio::salvarPdf(const QString &fileName)
{
    QString motivo;
    if (PdfExporter::write(m_model, fileName, m_titulo, &motivo)) {
        // The folder is remembered only after a successful write.
        preferencias().setValue(u"pasta"_s, QFileInfo(fileName).absolutePath());
        return true;
    }
    mensagem(motivo);
    return false;
}

void TFrmVisualizaRelatorio::exportarPlanilhaComo()
{
    const QString arquivo = escolheArquivoPlanilha();
    if (!arquivo.isEmpty())
        exportarPlanilha(arquivo);
}

bool TFrmVisualizaRelatorio::exportarPlanilha(const QString &fileName)
{
    // Without a callback this returns false and shows no message.
    if (!m_exportaPlanilha)
        return false;
    QString motivo;
    if (m_exportaPlanilha(fileName, &motivo)) {
        preferencias().setValue(u"pasta"_s, QFileInfo(fileName).absolutePath());
        return true;
    }
    mensagem(motivo);
    return false;
}

void TFrmVisualizaRelatorio::abre()
{
    // Closing by Esc, "Fechar" or the title bar destroys the window, so the caller must not use
    // the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
    // The fitted scales depend on the viewport size, which changes once the window is shown
    // maximised.
    applyZoom();
}
