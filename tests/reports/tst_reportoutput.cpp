/*
 * Builds a two-page landscape report from sixty in-memory rows and checks its two outputs. The PDF
 * is written either directly or through a printer and inspected with the external pdfinfo and
 * pdftotext tools. The on-screen preview is painted into an image at four pixels per millimetre
 * and sampled pixel by pixel. Both tests share sampleModel, whose data source is static, so the
 * rows are added once per process.
 */
#include "Band.h"
#include "MemoryDataSource.h"
#include "PageModel.h"
#include "PagePainter.h"
#include "PdfExporter.h"
#include "PrinterOutput.h"
#include "Report.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestReportOutput : public QObject {
    Q_OBJECT

private slots:
    void pdfHoldsTheTexts_data();
    void pdfHoldsTheTexts();
    void previewPaintsWhereTheModelSays();

private:
    static PageModel sampleModel();
};

PageModel TestReportOutput::sampleModel()
{
    // The source outlives each call, so the rowCount check keeps a second call from appending
    // another sixty rows.
    static MemoryDataSource rows({ u"TITULO"_s, u"VALOR"_s });
    if (rows.rowCount() == 0)
        for (int i = 1; i <= 60; ++i)
            rows.addRow({ u"   Receita de transferências %1"_s.arg(i), 1234.5 * i });
    Report report(&rows);
    report.setOrientation(QPageLayout::Landscape);
    report.pageHeader().setHeight(15);
    report.pageHeader().addText({ 18.8, 2, 241.6, 6 }, u"Receitas de Impostos"_s,
        FontStyle { u"Roman 20cpi"_s, 11, true, false }, Qt::AlignHCenter);
    report.pageHeader().addText(
        { 250, 2, 30, 4 }, u"Anexo I"_s, FontStyle { u"Courier New"_s, 8, false, false }, Qt::AlignRight);
    report.pageHeader().addLine({ 18.8, 10 }, { 260.4, 10 }, 1.5);
    report.pageFooter().setHeight(12);
    report.pageFooter().addPageInfo({ 200, 3, 84, 4 }, FontStyle { u"Roman 20cpi"_s, 8, false, false });
    report.detail().setHeight(4);
    report.detail().addFill({ 0, 0, 284, 4 }, QColor(233, 233, 233));
    report.detail().addField(
        { 19.1, 0, 137.8, 4 }, u"TITULO"_s, FontStyle { u"Roman 20cpi"_s, 8, false, false });
    // The format gives the value column a thousands separator and two decimals: under pt-BR, row
    // 60 holds 1234.5 * 60 = 74070 and prints as "74.070,00".
    report.detail().addField({ 230.2, 0, 31, 4 }, u"VALOR"_s, FontStyle { u"Roman 20cpi"_s, 8, false, false },
        Qt::AlignRight, u"#,0.00;-#,0.00"_s);
    return report.layout();
}

void TestReportOutput::pdfHoldsTheTexts_data()
{
    QTest::addColumn<bool>("throughPrinter");
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<QStringList>("pageDescriptions");
    // A page range of 0 to 0 prints every page. The page footers expected in the text also set the
    // page count pdfinfo must report.
    QTest::newRow("file") << false << 0 << 0 << QStringList { u"Página 1 de 2"_s, u"Página 2 de 2"_s };
    QTest::newRow("printer, all pages")
        << true << 0 << 0 << QStringList { u"Página 1 de 2"_s, u"Página 2 de 2"_s };
    QTest::newRow("printer, last page only") << true << 2 << 2 << QStringList { u"Página 2 de 2"_s };
}

void TestReportOutput::pdfHoldsTheTexts()
{
    QFETCH(bool, throughPrinter);
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(QStringList, pageDescriptions);

    // The locale is Brazilian Portuguese only while the model is laid out, which is when the
    // numbers are formatted. Resetting it to C keeps other code off that locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const PageModel model = sampleModel();
    QLocale::setDefault(QLocale::c());
    QCOMPARE(model.pageCount(), 2);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(u"relatorio.pdf"_s);
    if (throughPrinter) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QVERIFY(PrinterOutput::print(model, printer, fromPage, toPage));
    } else {
        QVERIFY(PdfExporter::write(model, file, u"Anexo I"_s));
    }

    QProcess info;
    info.start(u"pdfinfo"_s, { file });
    QVERIFY(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // The spacing after "Pages:" matches pdfinfo's column layout, so the count must match exactly.
    QVERIFY2(infoText.contains(u"Pages:           %1"_s.arg(pageDescriptions.size())), qPrintable(infoText));
    // 842 x 595 points is A4 with the long side across.
    QVERIFY2(infoText.contains(u"842 x 595 pts (A4)"_s), qPrintable(infoText)); // landscape

    QProcess text;
    // "-layout" keeps the texts on their lines, and "-" sends the text to standard output.
    text.start(u"pdftotext"_s, { u"-layout"_s, file, u"-"_s });
    QVERIFY(text.waitForFinished());
    QCOMPARE(text.exitCode(), 0);
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList expected
        = QStringList { u"Receitas de Impostos"_s, u"Anexo I"_s, u"74.070,00"_s } + pageDescriptions;
    for (const QString &wanted : expected)
        QVERIFY2(content.contains(wanted), qPrintable(wanted + u"\n"_s + content));
    // The trailing space keeps rows 10 to 19 from matching. Row 1 sits on page 1, so it must
    // appear only when page 1 is in the range (fromPage 0 or 1).
    QCOMPARE(content.contains(u"Receita de transferências 1 "_s), fromPage <= 1);
}

void TestReportOutput::previewPaintsWhereTheModelSays()
{
    const PageModel model = sampleModel();
    const ReportPage &page = model.page(0);
    const double pixelsPerMm = 4.0;
    // The image is exactly the page size at the chosen scale, so millimetre positions map straight
    // to pixels.
    QImage image(QSize(qRound(page.sizeMm.width() * pixelsPerMm), qRound(page.sizeMm.height() * pixelsPerMm)),
        QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::paint(painter, page, pixelsPerMm);
    painter.end();

    auto darkPixels = [&image, pixelsPerMm](const QRectF &mm) {
        int dark = 0;
        // Millimetres are scaled to pixels. The loops include the rect's bottom and right edges,
        // which QRect reports inclusively.
        const QRect area = QRectF(mm.topLeft() * pixelsPerMm, mm.bottomRight() * pixelsPerMm).toRect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    const TextItem *title = page.findText(u"Receitas de Impostos"_s);
    QVERIFY(title);
    QVERIFY(darkPixels(title->rect) > 50);
    // The centred title leaves the left of its box blank.
    QCOMPARE(darkPixels(QRectF(title->rect.left(), title->rect.top(), 40, title->rect.height())), 0);
    // The thick rule is drawn at its place, the shading is light and not dark.
    QVERIFY(darkPixels(QRectF(100, 6.35 + 9.8, 50, 0.4)) > 100);
    // Point (280, 30) mm is pixel (1120, 120). It must have exactly the fill's grey, with nothing
    // drawn over it and no darkening.
    QCOMPARE(qGray(image.pixel(QPointF(280 * pixelsPerMm, 30 * pixelsPerMm).toPoint())),
        qGray(qRgb(233, 233, 233)));
}

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
