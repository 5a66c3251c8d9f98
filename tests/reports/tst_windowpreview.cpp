/*
 * Drives the report preview window with a fixed three-page model: keyboard paging from each
 * focusable control, Ctrl+wheel zoom and the zoom carried into later windows, saving the PDF,
 * exporting a spreadsheet through a callback, and the wait window's busy cursor. PreviewDeTeste
 * replaces the window's file chooser and message display, so saving runs without dialogs and
 * failures are collected for checking. Zoom and the last folder are shared between window
 * instances, so the tests call esqueceVisualizacao to start from the default zoom.
 */
#include "TFrmVisualizaRelatorio.h"
#include "TfrmAguardeVista.h"
#include "VisualizacaoDeTeste.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// Three pages with one text each; the last is portrait, so page sizes differ within one report.
PageModel tresPaginas()
{
    PageModel model;
    for (int i = 0; i < 3; ++i) {
        ReportPage page;
        page.orientation = i == 2 ? QPageLayout::Portrait : QPageLayout::Landscape;
        page.sizeMm = i == 2 ? QSizeF(210, 297) : QSizeF(297, 210);
        TextItem text;
        text.rect = QRectF(10, 10, 80, 6);
        text.text = u"Página %1"_s.arg(i + 1);
        text.baseline = QPointF(10, 15);
        page.items.emplace_back(text);
        model.pages.push_back(std::move(page));
    }
    return model;
}

// arquivo is returned as the user's chosen PDF path, and every message the window would show is
// appended to mensagens.
class PreviewDeTeste : public TFrmVisualizaRelatorio {
public:
    using TFrmVisualizaRelatorio::TFrmVisualizaRelatorio;
    QString arquivo;
    QStringList mensagens;

protected:
    QString escolheArquivoPdf() override { return arquivo; }
    void mensagem(const QString &texto) override { mensagens << texto; }
};

} // namespace

class TestWindowPreview : public QObject {
    Q_OBJECT

private slots:
    // Clears the zoom remembered from earlier windows, so a new preview opens at page width as the
    // zoom test expects.
    void initTestCase() { esqueceVisualizacao(); }

    void navigationStaysWithinTheReport_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("foco"); // which control holds the focus when the key comes

        // Each of the six key cases runs once per focused control, giving 24 rows.
        for (const QString &foco : { u"janela"_s, u"zoom"_s, u"pagina"_s, u"miniaturas"_s }) {
            const auto linha = [&foco](const char *nome) -> QTestData & {
                return QTest::newRow(qPrintable(foco + u": "_s + QLatin1StringView(nome)));
            };
            linha("page down") << 0 << int(Qt::Key_PageDown) << 1 << foco;
            // Paging stops at the ends: PageDown on page 2 (the last, counting from 0) stays on 2,
            // and PageUp on 0 stays on 0.
            linha("page down on the last") << 2 << int(Qt::Key_PageDown) << 2 << foco;
            linha("page up") << 2 << int(Qt::Key_PageUp) << 1 << foco;
            linha("page up on the first") << 0 << int(Qt::Key_PageUp) << 0 << foco;
            linha("end") << 0 << int(Qt::Key_End) << 2 << foco;
            linha("home") << 2 << int(Qt::Key_Home) << 0 << foco;
        }
    }

    void navigationStaysWithinTheReport()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        QFETCH(QString, foco);

        TFrmVisualizaRelatorio preview(tresPaginas(), u"QUADRO 1"_s);
        preview.show();
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        preview.setCurrentPage(start);
        QWidget *alvo = &preview;
        if (foco == u"zoom")
            alvo = preview.findChild<QComboBox *>();
        else if (foco == u"pagina")
            alvo = preview.findChild<QSpinBox *>();
        else if (foco == u"miniaturas")
            alvo = preview.findChild<QListWidget *>();
        alvo->setFocus();
        const int zoomAntes = preview.findChild<QComboBox *>()->currentIndex();
        // The key goes to whatever widget actually holds focus. It falls back to the intended one
        // if the application reports none.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : alvo, Qt::Key(key));
        QCOMPARE(preview.currentPage(), expected);
        // The zoom box never takes the page keys for itself.
        QCOMPARE(preview.findChild<QComboBox *>()->currentIndex(), zoomAntes);
    }

    // Ctrl+wheel over the page zooms in and out; the next preview opens at the zoom last chosen.
    void ctrlWheelZoomsAndTheZoomIsRemembered()
    {
        esqueceVisualizacao();
        {
            TFrmVisualizaRelatorio preview(tresPaginas(), u"QUADRO 1"_s);
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            QCOMPARE(preview.zoom(), TFrmVisualizaRelatorio::Zoom::LarguraPagina);
            // Starting from a fixed 100% makes each step measurable. One wheel notch (delta 120)
            // with Ctrl moves 25 points: 100, 125, 150, back to 125.
            preview.setZoom(TFrmVisualizaRelatorio::Zoom::Percentual, 100);
            QWidget *pagina = preview.findChild<QScrollArea *>()->viewport();
            // The wheel event goes straight to the scroll area's viewport, where the page is
            // shown, without moving the real mouse.
            const auto roda = [pagina](int delta, Qt::KeyboardModifiers mods) {
                QWheelEvent evento(QPointF(50, 50), pagina->mapToGlobal(QPointF(50, 50)), {},
                    QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
                QApplication::sendEvent(pagina, &evento);
            };
            roda(120, Qt::ControlModifier);
            QCOMPARE(preview.zoomPercent(), 125);
            roda(120, Qt::ControlModifier);
            QCOMPARE(preview.zoomPercent(), 150);
            roda(-120, Qt::ControlModifier);
            QCOMPARE(preview.zoomPercent(), 125);
            roda(-120, Qt::NoModifier); // a plain wheel scrolls, it does not zoom
            QCOMPARE(preview.zoomPercent(), 125);
        }
        // Once the first window is destroyed, a new one opens at the 125% it ended with, and the
        // combo box shows that value.
        TFrmVisualizaRelatorio proxima(tresPaginas(), u"QUADRO 2"_s);
        QCOMPARE(proxima.zoom(), TFrmVisualizaRelatorio::Zoom::Percentual);
        QCOMPARE(proxima.zoomPercent(), 125);
        QCOMPARE(proxima.findChild<QComboBox *>()->currentText(), u"125%"_s);
        // The choice is remembered as soon as it is made: a third window opened while the second
        // still lives gets the whole-page zoom.
        proxima.setZoom(TFrmVisualizaRelatorio::Zoom::PaginaInteira);
        QCOMPARE(TFrmVisualizaRelatorio(tresPaginas(), u"QUADRO 3"_s).zoom(),
            TFrmVisualizaRelatorio::Zoom::PaginaInteira);
    }

    void savesThePdfWhereTheUserChose()
    {
        QTemporaryDir dir;
        PreviewDeTeste preview(tresPaginas(), u"QUADRO 1"_s);
        preview.arquivo = dir.filePath(u"q1.pdf"_s);
        // salvarComo asks escolheArquivoPdf for the path, so the PDF is written to arquivo. Its
        // first five bytes must be the PDF signature.
        preview.salvarComo();
        QFile pdf(preview.arquivo);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(preview.mensagens.isEmpty());

        // The folder does not exist, so the save fails and exactly one message is reported.
        preview.arquivo = dir.filePath(u"sem/pasta/q1.pdf"_s);
        preview.salvarComo();
        QCOMPARE(preview.mensagens.size(), 1);

        // The next proposal: the statement and period's name in the folder saved to last.
        preview.setNomeArquivo(u"Quadro 1 - 01-01-2019 a 31-03-2019"_s);
        // The proposed path puts the given name plus ".pdf" in dir, not in the failed attempt's
        // folder. A fresh window with no name proposes "Relatório.pdf" in that same folder.
        QCOMPARE(preview.arquivoPdfProposto(), dir.filePath(u"Quadro 1 - 01-01-2019 a 31-03-2019.pdf"_s));
        QCOMPARE(PreviewDeTeste(tresPaginas(), u"QUADRO 2"_s).arquivoPdfProposto(),
            dir.filePath(u"Relatório.pdf"_s));
    }

    void exportsTheSpreadsheetItIsGiven()
    {
        PreviewDeTeste preview(tresPaginas(), u"QUADRO 1"_s);
        auto *acao = preview.findChild<QAction *>(u"exportaPlanilha"_s);
        QVERIFY(acao != nullptr);
        QVERIFY(!acao->isEnabled()); // nothing to export until the opener says what
        QStringList pedidos;
        // The callback sets the error text on every call but fails only for names containing
        // "cheio". The window must show the text only when the callback returns false.
        preview.setExportaPlanilha(
            [&pedidos](const QString &arquivo, QString *erro) {
                pedidos << arquivo;
                *erro = u"Disco cheio."_s;
                return !arquivo.contains(u"cheio"_s);
            },
            u"Quadro 1 - 01-01-2019 a 31-03-2019.xlsx"_s);
        QVERIFY(acao->isEnabled());
        // The proposed spreadsheet path ends with the name given to setExportaPlanilha.
        QVERIFY(preview.arquivoPlanilhaProposto().endsWith(u"/Quadro 1 - 01-01-2019 a 31-03-2019.xlsx"_s));
        QTemporaryDir dir;
        QVERIFY(preview.exportarPlanilha(dir.filePath(u"q1.xlsx"_s)));
        QVERIFY(!preview.exportarPlanilha(dir.filePath(u"cheio.xlsx"_s)));
        QCOMPARE(pedidos.size(), 2);
        QCOMPARE(preview.mensagens, QStringList { u"Disco cheio."_s });
        // This dir is new here, so a spreadsheet export also updates the folder proposed for the
        // PDF.
        QCOMPARE(preview.arquivoPdfProposto(), dir.filePath(u"Relatório.pdf"_s)); // the folder last used
    }

    void waitWindowHoldsTheBusyCursorWhileItLives()
    {
        // The wait window registers itself as the instance and sets the busy override cursor while
        // it lives. Destroying it must clear both.
        QVERIFY(TfrmAguardeVista::instance() == nullptr);
        {
            TfrmAguardeVista wait;
            wait.show();
            QCOMPARE(TfrmAguardeVista::instance(), &wait);
            QVERIFY(QApplication::overrideCursor() != nullptr);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            QCOMPARE(wait.lblCaption->text(), u"Aguarde..."_s);
            QVERIFY(!wait.Progress->isVisible());
        }
        QVERIFY(TfrmAguardeVista::instance() == nullptr);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(TestWindowPreview)
#include "tst_windowpreview.moc"
