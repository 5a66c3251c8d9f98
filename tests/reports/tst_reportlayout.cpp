/*
 * Tests of the report layout engine. Each test fills a data source, either in-memory rows or a
 * client dataset wrapped in DataSetSource, and builds a Report from groups, bands and elements. It
 * then calls layout() and checks the resulting PageModel: page count, printed texts and their
 * order, rectangles in millimetres, fonts, fills, lines and images. Several tests install
 * beforePrint handlers that read the source's current row, so they also check which row is current
 * when each band prints. Tests that call addFrame get a page header and a "Página n de m" footer,
 * and their body must stay between bodyTop and bodyBottom.
 */
#include "Band.h"
#include "ClientDataSet.h"
#include "DataSetSource.h"
#include "DisplayFormat.h"
#include "FieldElement.h"
#include "FillElement.h"
#include "Group.h"
#include "MemoryDataSource.h"
#include "MolduraDeTeste.h"
#include "Report.h"
#include "ReportFonts.h"
#include "TextElement.h"
#include "TotalElement.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using namespace MolduraDeTeste;

namespace {

// The first section formats positive amounts and the second negative ones. The report elements and
// fmt both use this pattern, so expected strings come out exactly as the report prints them.
const QString amountFormat = u"#,0.00;-#,0.00"_s;

// Lowest y a body element may reach on a framed page. It reads pageSizeMm, so it follows the
// report's orientation and should be called after setOrientation.
double bodyBottom(const Report &report)
{
    return report.pageSizeMm().height() - margin - footerHeight;
}

QString fmt(double value)
{
    return DisplayFormat::format(value, amountFormat);
}

// Group X of 20 rows fills most of a page, then group Y of `rowsY`: a 10 mm group header with the
// group's name, a 10 mm detail row each, in the portrait frame.
struct GroupsXY {
    // Rows are added X first, then Y, so grouping on GRUPO sees exactly two consecutive groups. X
    // takes a 10 mm header plus 20 rows of 10 mm, which is 210 mm of body.
    explicit GroupsXY(int rowsY)
    {
        for (int i = 0; i < 20; ++i)
            rows.addRow({ u"X"_s, u"x%1"_s.arg(i) });
        for (int i = 0; i < rowsY; ++i)
            rows.addRow({ u"Y"_s, u"y%1"_s.arg(i) });
        // The frame is added before the bands are sized, as in the other framed tests.
        addFrame(report);
        group.header().setHeight(10);
        group.header().addField({ 0, 0, 20, 5 }, u"GRUPO"_s, font);
        report.detail().setHeight(10);
        report.detail().addField({ 0, 0, 20, 5 }, u"LINHA"_s, font);
    }

    // Members initialise in declaration order, so rows exists before report takes its address, and
    // report exists before addGroup runs on it; reordering these three would break that.
    MemoryDataSource rows { { u"GRUPO"_s, u"LINHA"_s } };
    Report report { &rows };
    // The group keys on the GRUPO column, which holds only "X" or "Y".
    Group &group = report.addGroup(u"GRUPO"_s);
};

} // namespace

// Each private slot is a QtTest test function, run in declaration order. A slot named X_data
// supplies the rows that X reads with QFETCH.
class TestReportLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fontsMapToInstalledFamilies_data();
    void fontsMapToInstalledFamilies();
    void textPlacement_data();
    void textPlacement();
    void groupsBreakPages_data();
    void groupsBreakPages();
    void totalsAheadMatchTheRowsBelow();
    void handlersHideBandsAndChangeElements();
    void footerSeesLastRowOfItsGroup();
    void repeatedValueIsSuppressed();
    void subreportStretchesItsBand();
    void groupKeptTogetherMovesToNextPage_data();
    void groupKeptTogetherMovesToNextPage();
    void summaryKeepsWithTheLastRows_data();
    void summaryKeepsWithTheLastRows();
    void emptyDataPrintsNoDataPage();
    void dataSetRowsPrintInIndexOrderThroughTheFilter();
    void landscapeFooterSitsAtPageBottom();
    void logoFromBytesKeepsItsShape();
};

void TestReportLayout::initTestCase()
{
    // Runs once before every test, so anything formatted through the default QLocale does not
    // depend on the machine's locale.
    QLocale::setDefault(QLocale::c());
}

void TestReportLayout::fontsMapToInstalledFamilies_data()
{
    QTest::addColumn<QString>("reportFamily");
    QTest::addColumn<QString>("installed");
    // Each row maps a font family named in a report to the installed family Qt is expected to
    // resolve it to.
    QTest::newRow("most texts") << u"Roman 20cpi"_s << u"DejaVu Sans Condensed"_s;
    QTest::newRow("client name and signatures") << u"Draft 10cpi"_s << u"DejaVu Sans"_s;
    QTest::newRow("annex label") << u"Courier New"_s << u"Liberation Mono"_s;
    QTest::newRow("anything else") << u"Arial"_s << u"DejaVu Sans"_s;
}

void TestReportLayout::fontsMapToInstalledFamilies()
{
    QFETCH(QString, reportFamily);
    QFETCH(QString, installed);
    // The machine must really have the font, or the statements would print in a fallback.
    const QFontInfo info(ReportFonts::fontInDots(FontStyle { reportFamily, 8.0, true, false }));
    QCOMPARE(info.family(), installed);
    QVERIFY(info.bold());
}

void TestReportLayout::textPlacement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("printed");

    // The same long text is used twice: clipped at 30 mm, and unclipped with width 0.
    const QString longText = u"RECEITA RESULTANTE DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS"_s;
    QTest::newRow("left") << u"Discriminação"_s << int(Qt::AlignLeft) << 50.0 << u"Discriminação"_s;
    QTest::newRow("right") << u"1,234.56"_s << int(Qt::AlignRight) << 31.0 << u"1,234.56"_s;
    QTest::newRow("centre") << u"Valor"_s << int(Qt::AlignHCenter) << 30.4 << u"Valor"_s;
    QTest::newRow("leading spaces kept")
        << u"           Receita de IPTU"_s << int(Qt::AlignLeft) << 137.8 << u"           Receita de IPTU"_s;
    // An empty expected string marks the clipped case, which is checked by its properties below
    // instead of by an exact string.
    QTest::newRow("clipped to its width") << longText << int(Qt::AlignLeft) << 30.0 << QString();
    // A width of 0 is expected to turn clipping off, so the whole text prints even though it is
    // wider than any box here.
    QTest::newRow("no width grows with the text") << longText << int(Qt::AlignLeft) << 0.0 << longText;
}

void TestReportLayout::textPlacement()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(double, width);
    QFETCH(QString, printed);

    MemoryDataSource rows({ u"T"_s });
    rows.addRow({ text });
    Report report(&rows);
    report.detail().setHeight(4);
    // Band coordinates are in millimetres relative to the band. The detail is the only band and
    // there is no frame, so the box lands at (margin, margin).
    const QRectF box(19.1, 0, width, 4);
    report.detail().addField(box, u"T"_s, font, Qt::Alignment(alignment));

    // Layout must fit the single 4 mm row on one page, producing exactly one text item.
    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 1);
    const auto texts = model.page(0).texts();
    QCOMPARE(int(texts.size()), 1);
    const TextItem &item = *texts.front();
    const QRectF placed = box.translated(margin, margin);
    QCOMPARE(item.rect, placed);

    const double printedWidth = ReportFonts::textWidthMm(font, item.text);
    // Four checks together pin down the longest fitting prefix: the text is a prefix, it is
    // strictly shorter, it fits the width, and one more character would overflow.
    if (printed.isEmpty()) { // clipped: the longest prefix that fits
        QVERIFY(text.startsWith(item.text));
        QVERIFY(item.text.size() < text.size());
        QVERIFY(printedWidth <= width);
        QVERIFY(ReportFonts::textWidthMm(font, text.left(item.text.size() + 1)) > width);
    } else {
        QCOMPARE(item.text, printed);
    }
    // The horizontal position depends on alignment. Right: start plus printed width equals the
    // box's right edge, so a 31 mm box and a text w mm wide start at right minus w. Centre: half
    // the width falls on the box centre. Left: the text starts at the left edge.
    const double start = item.baseline.x();
    if (alignment & Qt::AlignRight)
        QVERIFY(qAbs(start + printedWidth - placed.right()) < 1e-6);
    else if (alignment & Qt::AlignHCenter)
        QVERIFY(qAbs(start + printedWidth / 2 - placed.center().x()) < 1e-6);
    else
        QCOMPARE(start, placed.left());
    // The baseline must fall strictly inside the 4 mm band height.
    QVERIFY(item.baseline.y() > placed.top() && item.baseline.y() < placed.top() + 4);
}

void TestReportLayout::groupsBreakPages_data()
{
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<bool>("reprint");
    // Only three of the four flag combinations are tested; the missing one is same page without
    // reprinting the header.
    QTest::newRow("new page, header again") << true << true;
    QTest::newRow("new page, header once") << true << false;
    QTest::newRow("same page, header again") << false << true;
}

void TestReportLayout::groupsBreakPages()
{
    QFETCH(bool, newPage);
    QFETCH(bool, reprint);

    // 30 rows of section A run over one page; B and C are short.
    MemoryDataSource rows({ u"SEC"_s, u"LINHA"_s });
    // std::map iterates its keys in sorted order, so the sections are added as A, B, C whatever
    // the initialiser order.
    const std::map<QString, int> sizes { { u"A"_s, 30 }, { u"B"_s, 5 }, { u"C"_s, 2 } };
    QStringList expectedRows;
    for (const auto &[section, count] : sizes)
        for (int i = 1; i <= count; ++i) {
            // Row labels are the section letter plus a two-digit number, such as "A01". They are
            // always three characters, which lets the transcript filter below separate them from
            // section names and other texts.
            const QString line = section + QString::number(i).rightJustified(2, QLatin1Char('0'));
            rows.addRow({ section, line });
            expectedRows.append(line);
        }
    Report report(&rows);
    addFrame(report);
    Group &section = report.addGroup(u"SEC"_s);
    section.setStartsNewPage(newPage);
    section.setReprintsHeader(reprint);
    section.header().setHeight(10);
    section.header().addField({ 0, 2, 40, 5 }, u"SEC"_s, font);
    report.detail().setHeight(10);
    report.detail().addField({ 0, 2, 40, 5 }, u"LINHA"_s, font);

    const PageModel model = report.layout();
    // With new pages, A spills over pages 1 and 2, and B and C take one page each: 4 pages.
    // Without new pages, all 37 rows and their headers fit in 2.
    const int expectedPages = newPage ? 4 : 2;
    QCOMPARE(model.pageCount(), expectedPages);

    QStringList printedRows;
    for (int p = 0; p < model.pageCount(); ++p) {
        const ReportPage &page = model.page(p);
        // Every page is expected to be portrait A4 (210 × 297 mm) when no orientation is set.
        QCOMPARE(page.sizeMm, QSizeF(210, 297));
        const QString description = u"Página %1 de %2"_s.arg(p + 1).arg(expectedPages);
        QVERIFY2(page.findText(description), qPrintable(description));
        // On a framed page the first line is the frame's header text.
        QCOMPARE(page.lines().first(), u"CABEÇALHO"_s);

        const QStringList body = bodyTranscript(page);
        QVERIFY(!body.isEmpty());
        for (const QString &line : body)
            if (line.size() == 3)
                printedRows.append(line);
        // Every body text inside the body area.
        for (const TextItem *text : page.texts())
            if (text->text != u"CABEÇALHO"_s && !text->text.startsWith(u"Página"_s))
                QVERIFY(
                    text->rect.top() >= bodyTop - 1e-9 && text->rect.bottom() <= bodyBottom(report) + 1e-9);

        // Page index 1 continues section A. Its body opens with "A" only when the header is
        // reprinted, and the reprinted field sits 2 mm into the header band.
        if (p == 1) { // the page that continues section A
            QCOMPARE(body.first() == u"A"_s, reprint);
            if (reprint)
                QCOMPARE(page.findText(u"A"_s)->rect.top(), bodyTop + 2);
        }
        // With new pages, index 2 must open with B and index 3 with C; at(p - 1) picks B for 2 and
        // C for 3.
        if (newPage && p >= 2) // B and C each open their page
            QCOMPARE(body.first(), QStringList({ u"A"_s, u"B"_s, u"C"_s }).at(p - 1));
    }
    // Across all pages, every row prints once and in data order, with none lost or duplicated at a
    // break.
    QCOMPARE(printedRows, expectedRows);
}

void TestReportLayout::totalsAheadMatchTheRowsBelow()
{
    MemoryDataSource rows({ u"FON"_s, u"VIN"_s, u"NOME"_s, u"VALOR"_s });
    rows.addRow({ u"01"_s, u"100"_s, u"a"_s, 10.25 });
    rows.addRow({ u"01"_s, u"100"_s, u"b"_s, -2.5 });
    rows.addRow({ u"01"_s, u"200"_s, u"c"_s, QVariant() });
    rows.addRow({ u"01"_s, u"200"_s, u"d"_s, 1000.0 });
    rows.addRow({ u"02"_s, u"100"_s, u"e"_s, 7.0 });

    Report report(&rows);
    Group &source = report.addGroup(u"FON"_s);
    Group &code = report.addGroup(u"VIN"_s);
    source.header().setHeight(5);
    source.header().addField({ 0, 0, 20, 4 }, u"FON"_s, font);
    // A total in a group header shows the sum over rows that print below it, so it must be known
    // before those rows are laid out. The group argument scopes the sum; the summary's nullptr
    // covers the whole report.
    source.header().addTotal({ 100, 0, 30, 4 }, u"VALOR"_s, &source, font, Qt::AlignRight, amountFormat);
    code.header().setHeight(5);
    code.header().addField({ 5, 0, 20, 4 }, u"VIN"_s, font);
    code.header().addTotal({ 100, 0, 30, 4 }, u"VALOR"_s, &code, font, Qt::AlignRight, amountFormat);
    source.footer().setHeight(5);
    source.footer().addText({ 0, 0, 40, 4 }, u"SUBTOTAL"_s, font);
    source.footer().addTotal({ 100, 0, 30, 4 }, u"VALOR"_s, &source, font, Qt::AlignRight, amountFormat);
    report.detail().setHeight(5);
    report.detail().addField({ 10, 0, 20, 4 }, u"NOME"_s, font);
    report.detail().addField({ 100, 0, 30, 4 }, u"VALOR"_s, font, Qt::AlignRight, amountFormat);
    report.summary().setHeight(5);
    report.summary().addText({ 0, 0, 40, 4 }, u"TOTAL:"_s, font);
    report.summary().addTotal({ 100, 0, 30, 4 }, u"VALOR"_s, nullptr, font, Qt::AlignRight, amountFormat);

    // Worked sums: group 01 is 10.25 − 2.5 + 1000 = 1007.75 (the null amount adds nothing). Inside
    // it, code 100 is 7.75 and code 200 is 1000. Group 02 is 7, and the grand total is 1007.75 + 7
    // = 1014.75.
    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 1);
    // Each expected line is one printed row, its texts joined by " | ".
    const QStringList expected {
        u"01 | "_s + fmt(1007.75),
        u"100 | "_s + fmt(7.75),
        u"a | "_s + fmt(10.25),
        u"b | "_s + fmt(-2.5),
        u"200 | "_s + fmt(1000),
        u"c"_s, // a null amount prints nothing and counts as nothing
        u"d | "_s + fmt(1000),
        u"SUBTOTAL | "_s + fmt(1007.75),
        u"02 | "_s + fmt(7),
        u"100 | "_s + fmt(7),
        u"e | "_s + fmt(7),
        u"SUBTOTAL | "_s + fmt(7),
        u"TOTAL: | "_s + fmt(1014.75),
    };
    QCOMPARE(model.page(0).lines(), expected);
}

void TestReportLayout::handlersHideBandsAndChangeElements()
{
    MemoryDataSource rows({ u"GRUPO"_s, u"TITULO"_s });
    rows.addRow({ u"G1"_s, u"TOTAL DE RECEITAS"_s });
    rows.addRow({ u"G1"_s, u"           detalhe 1"_s });
    rows.addRow({ u"G2"_s, u"           detalhe 2"_s });
    rows.addRow({ u"G2"_s, u"OCULTA"_s });
    rows.addRow({ u"G2"_s, u"           detalhe 3"_s });

    Report report(&rows);
    Group &group = report.addGroup(u"GRUPO"_s);
    group.header().setHeight(5);
    group.header().addField({ 0, 0, 20, 4 }, u"GRUPO"_s, font);
    // A hidden header takes no room.
    group.header().setBeforePrint(
        [&rows](Band &band) { band.setVisible(rows.value(u"GRUPO"_s) != u"G2"_s); });

    Band &detail = report.detail();
    detail.setHeight(4);
    FillElement *shade = detail.addFill({ 0, 0, 190, 4 }, QColor(233, 233, 233));
    FieldElement *title = detail.addField({ 0, 0, 100, 4 }, u"TITULO"_s, font);
    // The handler runs for every row, including rows it then hides.
    detail.setBeforePrint([&rows, shade, title](Band &band) {
        const QString text = rows.value(u"TITULO"_s).toString();
        band.setVisible(text != u"OCULTA"_s);
        // Starting from a visible fill, the five runs leave it off, on, off, on, off. The two "on"
        // states fall on "detalhe 1" and on the hidden OCULTA row, so only one shaded row prints.
        shade->setVisible(!shade->isVisible());
        // A title counts as bold when its first ten characters are not all blanks. The indented
        // rows start with eleven spaces, so they stay regular.
        title->setBold(!text.left(10).trimmed().isEmpty());
    });

    const ReportPage page = report.layout().page(0);
    QCOMPARE(page.lines(),
        QStringList({ u"G1"_s, u"TOTAL DE RECEITAS"_s, u"           detalhe 1"_s, u"           detalhe 2"_s,
            u"           detalhe 3"_s }));
    std::vector<double> shadedTops;
    for (const PageItem &item : page.items)
        if (const auto *fill = std::get_if<FillItem>(&item))
            shadedTops.push_back(fill->rect.top());
    // The shading flips on every handler run, the hidden row's included: of the four rows that
    // print only the second is shaded.
    const double firstRow = margin + 5;
    QCOMPARE(shadedTops, std::vector<double>({ firstRow + 4 }));
    // "G1" is skipped because the header field is not changed by the detail handler.
    for (const TextItem *text : page.texts())
        if (text->text != u"G1"_s)
            QCOMPARE(text->font.bold, !text->text.startsWith(u" "_s));
    // The G2 rows follow the G1 rows directly: the hidden header left no gap.
    QCOMPARE(page.findText(u"           detalhe 2"_s)->rect.top(), firstRow + 8);
}

void TestReportLayout::footerSeesLastRowOfItsGroup()
{
    MemoryDataSource rows({ u"GRUPO"_s, u"SUBGRUPO"_s });
    rows.addRow({ u"A"_s, u"RECEITAS"_s });
    rows.addRow({ u"A"_s, u"RECEITAS"_s });
    rows.addRow({ u"A"_s, u"DEDUÇÕES"_s });
    rows.addRow({ u"B"_s, u"RECEITAS"_s });

    Report report(&rows);
    // The outer group has no bands; it only makes a change of GRUPO also close a subgroup.
    report.addGroup(u"GRUPO"_s);
    Group &subgroup = report.addGroup(u"SUBGRUPO"_s);
    subgroup.footer().setHeight(4);
    subgroup.footer().addField({ 0, 0, 40, 4 }, u"GRUPO"_s, font);
    subgroup.footer().addField({ 40, 0, 40, 4 }, u"SUBGRUPO"_s, font);
    // Footers print after rows 2, 3 and 4, the last rows of A/RECEITAS, A/DEDUÇÕES and B/RECEITAS.
    // The handler sees those rows, so only the DEDUÇÕES footer is hidden.
    subgroup.footer().setBeforePrint(
        [&rows](Band &band) { band.setVisible(rows.value(u"SUBGRUPO"_s) == u"RECEITAS"_s); });

    // The detail band has no height or elements, so only footer lines appear.
    QCOMPARE(report.layout().page(0).lines(), QStringList({ u"A | RECEITAS"_s, u"B | RECEITAS"_s }));
}

void TestReportLayout::repeatedValueIsSuppressed()
{
    MemoryDataSource rows({ u"FON"_s, u"VALOR"_s });
    rows.addRow({ u"1"_s, 5.0 });
    rows.addRow({ u"2"_s, 5.0 });
    rows.addRow({ u"3"_s, 6.0 });
    Report report(&rows);
    Group &group = report.addGroup(u"FON"_s);
    group.header().setHeight(4);
    group.header().addField({ 0, 0, 10, 4 }, u"FON"_s, font);
    group.header()
        .addTotal({ 20, 0, 30, 4 }, u"VALOR"_s, &group, font, Qt::AlignRight, amountFormat)
        ->setSuppressesRepeats(true);
    // The group totals are 5, 5 and 6. The second 5 repeats the previous value, so its total is
    // suppressed and that line shows only "2".
    QCOMPARE(report.layout().page(0).lines(), QStringList({ u"1 | 5,00"_s, u"2"_s, u"3 | 6,00"_s }));
}

void TestReportLayout::subreportStretchesItsBand()
{
    MemoryDataSource main({ u"QUADRO"_s, u"TITULO"_s });
    main.addRow({ 5, u"linha C"_s });
    MemoryDataSource left({ u"TITULO"_s });
    for (int i = 1; i <= 6; ++i)
        left.addRow({ u"A%1"_s.arg(i) });
    MemoryDataSource right({ u"TITULO"_s });
    right.addRow({ u"B1"_s });

    Report report(&main);
    Group &part = report.addGroup(u"QUADRO"_s);
    Band &header = part.header();
    header.setHeight(20);
    const double boxTop = 2;
    const double boxHeight = 5;
    // Both subreports start 2 mm into the header in 5 mm boxes. A box grows to fit its subreport's
    // output, and the band grows with its tallest subreport.
    Report *sectionA = header.addSubreport({ 0, boxTop, 139.7, boxHeight }, &left);
    sectionA->title().setHeight(6);
    sectionA->title().addText({ 8.7, 0, 100, 5 }, u"SEÇÃO A"_s, font);
    sectionA->detail().setHeight(4);
    sectionA->detail().addField({ 8.5, 0, 61.1, 4 }, u"TITULO"_s, font);
    Report *sectionB = header.addSubreport({ 151.9, boxTop, 126.7, boxHeight }, &right);
    // Section B needs only 8 mm for its single 8 mm row, less than section A, so A alone decides
    // the growth.
    sectionB->detail().setHeight(8);
    sectionB->detail().addField({ 7.9, 0, 47.4, 4 }, u"TITULO"_s, font);
    header.addText({ 0, 8, 270, 5 }, u"DESPESAS"_s, font);
    header.addLine({ 0, 13 }, { 270, 13 }, 1.5);
    report.detail().setHeight(4);
    report.detail().addField({ 5.6, 0, 87, 4 }, u"TITULO"_s, font);

    const ReportPage page = report.layout().page(0);
    const double bandTop = margin;
    // Section A needs a 6 mm title plus six 4 mm rows, which is 30 mm, in a 5 mm box: growth is 25
    // mm. The 20 mm header therefore ends up 45 mm tall.
    const double growth = 6 + 6 * 4 - boxHeight; // section A: title and six rows

    QCOMPARE(page.findText(u"SEÇÃO A"_s)->rect.topLeft(), QPointF(margin + 8.7, bandTop + boxTop));
    // "A6" is the sixth row, below the title and five earlier 4 mm rows: 2 + 6 + 20 mm from the
    // band top.
    QCOMPARE(page.findText(u"A6"_s)->rect.top(), bandTop + boxTop + 6 + 5 * 4);
    QCOMPARE(page.findText(u"B1"_s)->rect.topLeft(), QPointF(margin + 151.9 + 7.9, bandTop + boxTop));
    // Elements placed below the subreport boxes move down by the growth. The text at 8 mm lands at
    // 33 mm, the line at 13 mm lands at 38 mm, and the detail row starts at 45 mm.
    QCOMPARE(page.findText(u"DESPESAS"_s)->rect.top(), bandTop + 8 + growth);
    const auto rule = std::find_if(page.items.begin(), page.items.end(),
        [](const PageItem &item) { return std::holds_alternative<LineItem>(item); });
    QVERIFY(rule != page.items.end());
    QCOMPARE(std::get<LineItem>(*rule).from.y(), bandTop + 13 + growth);
    QCOMPARE(std::get<LineItem>(*rule).widthPt, 1.5);
    QCOMPARE(page.findText(u"linha C"_s)->rect.top(), bandTop + 20 + growth);
}

void TestReportLayout::groupKeptTogetherMovesToNextPage_data()
{
    QTest::addColumn<bool>("keepTogether");
    QTest::newRow("kept together") << true;
    QTest::newRow("free to split") << false;
}

void TestReportLayout::groupKeptTogetherMovesToNextPage()
{
    QFETCH(bool, keepTogether);
    // Group X fills most of the page; group Y (header and 8 rows of 10 mm) does not fit below it.
    GroupsXY grupos(8);
    // Y needs a 10 mm header plus eight 10 mm rows, which is 90 mm, below X's 210 mm. Two pages
    // result either way; the flag only decides where Y begins.
    grupos.group.setKeepsTogether(keepTogether);

    const PageModel model = grupos.report.layout();
    QCOMPARE(model.pageCount(), 2);
    // Y is absent from page 1 exactly when the group is kept together.
    QCOMPARE(model.page(0).findText(u"Y"_s) == nullptr, keepTogether);
    if (keepTogether) {
        QCOMPARE(bodyTranscript(model.page(1)).first(), u"Y"_s);
        // A kept-together group that moves opens the next page's body at bodyTop.
        QCOMPARE(model.page(1).findText(u"Y"_s)->rect.top(), bodyTop);
        QCOMPARE(model.page(1).findText(u"Página 2 de 2"_s) != nullptr, true);
        QCOMPARE(model.page(0).findText(u"Página 1 de 2"_s) != nullptr, true);
    }
    const QStringList all = bodyTranscript(model);
    QCOMPARE(all.count(u"Y"_s), 1);
    // 2 group headers plus 28 detail rows, with Y's header printed only once.
    QCOMPARE(all.size(), 2 + 28);
}

void TestReportLayout::summaryKeepsWithTheLastRows_data()
{
    QTest::addColumn<bool>("keepsWithBody");
    QTest::newRow("kept with the last rows") << true;
    QTest::newRow("free to stand alone") << false;
}

// Group X and group Y fill the first page to 4 mm above its footer; the 30 mm summary (the
// signatures) does not fit below them.
void TestReportLayout::summaryKeepsWithTheLastRows()
{
    QFETCH(bool, keepsWithBody);
    // X's 210 mm plus Y's 40 mm (header and three rows) fills page 1 almost to the footer.
    GroupsXY grupos(3);
    Report &report = grupos.report;
    report.setSummaryKeepsWithBody(keepsWithBody);
    report.summary().setHeight(30);
    report.summary().addText({ 0, 20, 40, 5 }, u"FIM"_s, font);

    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 2);
    const QStringList last = bodyTranscript(model.page(1));
    // When the summary keeps with the body, the whole Y group moves to page 2 with it. Otherwise
    // only the summary moves.
    if (keepsWithBody)
        QCOMPARE(last, (QStringList { u"Y"_s, u"y0"_s, u"y1"_s, u"y2"_s, u"FIM"_s }));
    else
        QCOMPARE(last, QStringList { u"FIM"_s });
    // 2 group headers, 23 detail rows and the summary text, each printed once.
    QCOMPARE(bodyTranscript(model).size(), 2 + 23 + 1);
}

void TestReportLayout::emptyDataPrintsNoDataPage()
{
    MemoryDataSource rows({ u"TITULO"_s });
    Report report(&rows);
    addFrame(report);
    report.setOrientation(QPageLayout::Landscape);
    report.setNoDataMessage(u"Nenhum registro."_s);
    report.detail().setHeight(4);
    report.detail().addField({ 0, 0, 50, 4 }, u"TITULO"_s, font);
    bool handlerRan = false;
    report.detail().setBeforePrint([&handlerRan](Band &) { handlerRan = true; });

    // With no rows, layout emits one page that carries the orientation and only the no-data
    // message, without the frame's texts. The detail's beforePrint never runs.
    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 1);
    QCOMPARE(model.page(0).orientation, QPageLayout::Landscape);
    QCOMPARE(model.page(0).textStrings(), QStringList { u"Nenhum registro."_s });
    QVERIFY(!handlerRan);
}

void TestReportLayout::dataSetRowsPrintInIndexOrderThroughTheFilter()
{
    ClientDataSet summary(u"cdsResumo"_s);
    summary.addField(u"SEQ"_s, FieldType::Integer);
    summary.addField(u"GRUPO"_s, FieldType::String, 40);
    summary.addField(u"VALOR"_s, FieldType::Float);
    summary.createDataSet();
    const QList<std::tuple<int, QString, double>> rows {
        { 22, u"FUNDEF"_s, 1.0 },
        { 3, u"FUNDEB"_s, 30.0 },
        { 1, u"RECEITAS"_s, 10.0 },
        { 2, u"RECEITAS"_s, 20.0 },
        { 21, u"FUNDEB"_s, 5.0 },
    };
    for (const auto &[seq, group, amount] : rows) {
        summary.append();
        summary.setValue(u"SEQ"_s, seq);
        summary.setValue(u"GRUPO"_s, group);
        summary.setValue(u"VALOR"_s, amount);
        summary.post();
    }
    // The filter drops SEQ 22. The index then orders the rest as 1, 2, 3, 21, so the FUNDEB rows 3
    // and 21 become consecutive even though they were not inserted that way.
    summary.setFilter(u" (SEQ  <= 21) "_s);
    summary.setFiltered(true);
    summary.setIndexFieldNames(u"SEQ"_s);

    // The report reads the dataset through DataSetSource, while the footer handler reads the
    // dataset directly, so both must share one cursor.
    DataSetSource source(summary);
    Report report(&source);
    Group &group = report.addGroup(u"GRUPO"_s);
    group.header().setHeight(4);
    group.header().addField({ 0, 0, 40, 4 }, u"GRUPO"_s, font);
    group.header().addTotal({ 50, 0, 30, 4 }, u"VALOR"_s, &group, font, Qt::AlignRight, amountFormat);
    // Handlers read the dataset itself, so its cursor must be on the group's last row here.
    QStringList seenInFooter;
    group.footer().setBeforePrint(
        [&summary, &seenInFooter](Band &) { seenInFooter.append(summary.asString(u"SEQ"_s)); });
    report.detail().setHeight(4);
    report.detail().addField({ 10, 0, 10, 4 }, u"SEQ"_s, font);

    const PageModel model = report.layout();
    // RECEITAS totals 10 + 20 = 30, and FUNDEB totals 30 + 5 = 35.
    QCOMPARE(model.page(0).lines(),
        QStringList({ u"RECEITAS | 30,00"_s, u"1"_s, u"2"_s, u"FUNDEB | 35,00"_s, u"3"_s, u"21"_s }));
    // Each footer sees the SEQ of its group's last row in index order: 2, then 21.
    QCOMPARE(seenInFooter, QStringList({ u"2"_s, u"21"_s }));
}

void TestReportLayout::landscapeFooterSitsAtPageBottom()
{
    MemoryDataSource rows({ u"TITULO"_s });
    rows.addRow({ u"x"_s });
    Report report(&rows);
    report.setOrientation(QPageLayout::Landscape);
    addFrame(report);
    report.detail().setHeight(4);
    report.detail().addField({ 0, 0, 50, 4 }, u"TITULO"_s, font);
    // The first page's header already sees the first row.
    report.pageHeader().addField({ 150, 0, 40, 5 }, u"TITULO"_s, font);

    const ReportPage page = report.layout().page(0);
    // "x" appears twice: once in the detail row and once in the page header, which already sees
    // the first row.
    QCOMPARE(page.textStrings().count(u"x"_s), 2);
    // Landscape swaps the A4 sides to 297 × 210 mm.
    QCOMPARE(page.sizeMm, QSizeF(297, 210));
    QCOMPARE(page.orientation, QPageLayout::Landscape);
    const TextItem *description = page.findText(u"Página 1 de 1"_s);
    QVERIFY(description);
    // The footer text sits 2 mm into the footer area, which starts at 210 − margin − footerHeight.
    QCOMPARE(description->rect.top(), 210 - margin - footerHeight + 2);
    const auto texts = page.texts();
    const auto detailRow = std::find_if(texts.begin(), texts.end(),
        [](const TextItem *text) { return text->text == u"x"_s && text->rect.left() == margin; });
    QVERIFY(detailRow != texts.end());
    QCOMPARE((*detailRow)->rect.top(), bodyTop);
}

void TestReportLayout::logoFromBytesKeepsItsShape()
{
    // A 2:1 image, so the expected placed rectangle can be checked for aspect ratio.
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(wide.save(&buffer, "PNG"));

    MemoryDataSource logo({ u"LOGO"_s });
    logo.addRow({ png });
    logo.addRow({ QByteArray() }); // a client without logo
    Report report(&logo);
    report.detail().setHeight(20);
    // The box is 18 × 17.5 mm. The null third argument is kept as passed.
    report.detail().addImageField({ 0, 0, 18, 17.5 }, u"LOGO"_s, nullptr);

    const ReportPage page = report.layout().page(0);
    std::vector<QRectF> images;
    for (const PageItem &item : page.items)
        if (const auto *image = std::get_if<ImageItem>(&item)) {
            // The item carries the decoded image at its own 200 × 100 pixels; only its rectangle
            // is scaled.
            QCOMPARE(image->image.size(), wide.size());
            images.push_back(image->rect);
        }
    // The row with empty bytes produces no image item. For the other row, width limits the fit: 18
    // mm wide at 2:1 gives 9 mm high, centred with (17.5 − 9) / 2 = 4.25 mm above it.
    QCOMPARE(images.size(), size_t(1));
    // 18 mm wide, half as high, centred in its box.
    QCOMPARE(images.front(), QRectF(margin, margin + (17.5 - 9) / 2, 18, 9));
}

// QTEST_MAIN supplies main(). Because the Q_OBJECT class is declared in this .cpp, the moc output
// must be included here.
QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
