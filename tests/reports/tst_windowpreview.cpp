#include "TFrmVisualizaRelatorio.h"
#include "TfrmAguardeVista.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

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

class PreviewDeTeste : public TFrmVisualizaRelatorio
{
public:
    using TFrmVisualizaRelatorio::TFrmVisualizaRelatorio;
    QString arquivo;
    QStringList mensagens;

protected:
    QString escolheArquivoPdf() override { return arquivo; }
    void mensagem(const QString &texto) override { mensagens << texto; }
};

} // namespace

class TestWindowPreview : public QObject
{
    Q_OBJECT

private slots:
    void navigationStaysWithinTheReport_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");

        QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << 1;
        QTest::newRow("page down on the last") << 2 << int(Qt::Key_PageDown) << 2;
        QTest::newRow("page up on the first") << 0 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("end") << 0 << int(Qt::Key_End) << 2;
        QTest::newRow("home") << 2 << int(Qt::Key_Home) << 0;
    }

    void navigationStaysWithinTheReport()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);

        TFrmVisualizaRelatorio preview(tresPaginas(), u"QUADRO 1"_s);
        preview.show();
        preview.setCurrentPage(start);
        QTest::keyClick(&preview, Qt::Key(key));
        QCOMPARE(preview.currentPage(), expected);
    }

    void savesThePdfWhereTheUserChose()
    {
        QTemporaryDir dir;
        PreviewDeTeste preview(tresPaginas(), u"QUADRO 1"_s);
        preview.arquivo = dir.filePath(u"q1.pdf"_s);
        preview.salvarComo();
        QFile pdf(preview.arquivo);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(preview.mensagens.isEmpty());

        preview.arquivo = dir.filePath(u"sem/pasta/q1.pdf"_s);
        preview.salvarComo();
        QCOMPARE(preview.mensagens.size(), 1);

        QCOMPARE(TFrmVisualizaRelatorio::defaultPdfFile(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/Report.pdf"_s);
    }

    void waitWindowHoldsTheBusyCursorWhileItLives()
    {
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
