#include "Band.h"
#include "Group.h"
#include "MemoryDataSource.h"
#include "MolduraDeTeste.h"
#include "Report.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace MolduraDeTeste;

// Where the banded engine breaks pages: a group caption stays with its first row, and a page
// that continues a group opens with the captions its rows need. Checked on the pages' item
// lists, without painting.

namespace {

// A caption band of the given height printing a field (or a fixed text when field is empty).
void caption(Band &band, double height, const QString &field, const QString &text = {})
{
    band.setHeight(height);
    if (field.isEmpty())
        band.addText({ 0, 0, 60, 4 }, text, font);
    else
        band.addField({ 0, 0, 60, 4 }, field, font);
}

} // namespace

class TestLayoutPaginacao : public QObject {
    Q_OBJECT

private slots:
    void captionKeepsWithItsFirstRow_data();
    void captionKeepsWithItsFirstRow();
    void captionFollowsTheRowsTheSummaryTakesAlong_data();
    void captionFollowsTheRowsTheSummaryTakesAlong();
    void continuationHeaderOpensEveryFollowingPage_data();
    void continuationHeaderOpensEveryFollowingPage();
};

void TestLayoutPaginacao::captionKeepsWithItsFirstRow_data()
{
    QTest::addColumn<bool>("keeps");
    QTest::addColumn<bool>("subgroup");
    QTest::newRow("caption alone at the bottom") << false << false;
    QTest::newRow("caption with its first row") << true << false;
    QTest::newRow("caption and subgroup caption with the first row") << true << true;
}

// Group X fills the first page so that group Y's caption (and its subgroup's) still fits below it
// but Y's first row does not.
void TestLayoutPaginacao::captionKeepsWithItsFirstRow()
{
    QFETCH(bool, keeps);
    QFETCH(bool, subgroup);
    MemoryDataSource rows({ u"GRUPO"_s, u"SUB"_s, u"LINHA"_s });
    const int rowsOfX = subgroup ? 22 : 23;
    for (int i = 0; i < rowsOfX; ++i)
        rows.addRow({ u"X"_s, u"x"_s, u"x%1"_s.arg(i) });
    for (int i = 0; i < 3; ++i)
        rows.addRow({ u"Y"_s, u"s"_s, u"y%1"_s.arg(i) });
    Report report(&rows);
    addFrame(report);
    Group &group = report.addGroup(u"GRUPO"_s);
    group.setKeepsWithFirstRow(keeps);
    caption(group.header(), 10, u"GRUPO"_s);
    if (subgroup) {
        Group &inner = report.addGroup(u"SUB"_s);
        caption(inner.header(), 5, u"SUB"_s);
        // The first subgroup's caption takes no room, so that X's rows fill the page as before.
        inner.header().setBeforePrint(
            [&rows](Band &band) { band.setVisible(rows.value(u"SUB"_s) == u"s"_s); });
    }
    caption(report.detail(), 10, u"LINHA"_s);

    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 2);
    const QStringList first = bodyTranscript(model.page(0));
    const QStringList second = bodyTranscript(model.page(1));
    QStringList captions { u"Y"_s };
    if (subgroup)
        captions << u"s"_s;
    if (keeps) {
        QCOMPARE(first.last(), u"x%1"_s.arg(rowsOfX - 1));
        QCOMPARE(second, captions + QStringList({ u"y0"_s, u"y1"_s, u"y2"_s }));
        QCOMPARE(model.page(1).findText(u"Y"_s)->rect.top(), bodyTop);
    } else {
        QCOMPARE(first.mid(first.size() - captions.size()), captions);
        QCOMPARE(second, (QStringList { u"y0"_s, u"y1"_s, u"y2"_s }));
    }
    QCOMPARE(first.size() + second.size(), 1 + rowsOfX + int(captions.size()) + 3);
}

void TestLayoutPaginacao::captionFollowsTheRowsTheSummaryTakesAlong_data()
{
    QTest::addColumn<bool>("keeps");
    QTest::newRow("caption left behind") << false;
    QTest::newRow("caption with its rows") << true;
}

// The summary (the signatures) never starts a page alone: the last subgroup's rows go with it to
// the next page. The caption of the group around them must not stay behind on its own.
void TestLayoutPaginacao::captionFollowsTheRowsTheSummaryTakesAlong()
{
    QFETCH(bool, keeps);
    MemoryDataSource rows({ u"GRUPO"_s, u"SUB"_s, u"LINHA"_s });
    for (int i = 0; i < 20; ++i)
        rows.addRow({ u"A"_s, u"a"_s, u"a%1"_s.arg(i) });
    for (int i = 0; i < 2; ++i)
        rows.addRow({ u"B"_s, u""_s, u"b%1"_s.arg(i) });
    Report report(&rows);
    addFrame(report);
    report.setSummaryKeepsWithBody(true);
    Group &group = report.addGroup(u"GRUPO"_s);
    group.setKeepsWithFirstRow(keeps);
    caption(group.header(), 10, u"GRUPO"_s);
    report.addGroup(u"SUB"_s);
    caption(report.detail(), 10, u"LINHA"_s);
    report.summary().setHeight(30);
    report.summary().addText({ 0, 20, 40, 5 }, u"FIM"_s, font);

    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 2);
    const QStringList tail { u"b0"_s, u"b1"_s, u"FIM"_s };
    QCOMPARE(bodyTranscript(model.page(1)), keeps ? QStringList({ u"B"_s }) + tail : tail);
    QCOMPARE(bodyTranscript(model.page(0)).last(), keeps ? u"a19"_s : u"B"_s);
}

void TestLayoutPaginacao::continuationHeaderOpensEveryFollowingPage_data()
{
    QTest::addColumn<bool>("reprint");
    QTest::newRow("continuation header") << false;
    QTest::newRow("whole header again instead") << true;
}

// One part whose header holds a tall block printed once and the column captions; groups of eight
// rows kept together. The third group does not fit on the first page and moves; the rows then
// run over a third page.
void TestLayoutPaginacao::continuationHeaderOpensEveryFollowingPage()
{
    QFETCH(bool, reprint);
    MemoryDataSource rows({ u"PARTE"_s, u"GRUPO"_s, u"LINHA"_s });
    const int groups = 5;
    for (int g = 1; g <= groups; ++g)
        for (int i = 0; i < 8; ++i)
            rows.addRow({ 1, u"G%1"_s.arg(g), u"g%1.%2"_s.arg(g).arg(i) });
    Report report(&rows);
    addFrame(report);
    Group &part = report.addGroup(u"PARTE"_s);
    part.setReprintsHeader(reprint);
    Band &header = part.header();
    header.setHeight(30);
    header.addText({ 0, 0, 60, 4 }, u"SEÇÕES A E B"_s, font);
    header.addText({ 0, 25, 60, 4 }, u"COLUNAS"_s, font);
    caption(part.continuationHeader(), 5, {}, u"COLUNAS"_s);
    Group &group = report.addGroup(u"GRUPO"_s);
    group.setKeepsTogether(true);
    caption(group.header(), 10, u"GRUPO"_s);
    caption(report.detail(), 10, u"LINHA"_s);

    const PageModel model = report.layout();
    QCOMPARE(model.pageCount(), 3);
    QStringList printedRows;
    for (int index = 0; index < model.pageCount(); ++index) {
        const QStringList lines = bodyTranscript(model.page(index));
        const QStringList opening = index == 0 || reprint ? QStringList { u"SEÇÕES A E B"_s, u"COLUNAS"_s }
                                                          : QStringList { u"COLUNAS"_s };
        QCOMPARE(lines.mid(0, opening.size()), opening);
        QCOMPARE(lines.count(u"COLUNAS"_s), 1);
        if (index > 0) // a moved group starts right under the captions
            QVERIFY(lines.at(opening.size()).startsWith(u"G"_s));
        for (const QString &line : lines)
            if (line.startsWith(u"g"_s))
                printedRows << line;
    }
    QCOMPARE(model.page(1).findText(u"COLUNAS"_s)->rect.top(), bodyTop + (reprint ? 25 : 0));
    QCOMPARE(bodyTranscript(model.page(1)).at(reprint ? 2 : 1), u"G3"_s);
    QCOMPARE(int(printedRows.size()), groups * 8);
}

QTEST_MAIN(TestLayoutPaginacao)
#include "tst_layout_paginacao.moc"
