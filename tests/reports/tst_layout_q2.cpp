/*
 * Checks quadro 2's layout: the section captions, subtotals and grand total appear in order with
 * sums recomputed from cdsQ2, and the first earmark code's header carries its totals just above
 * its first revenue row. Each slot asks imprime for its own quadro and returns without checks when
 * it gets none. totalsLine builds the expected "caption | sum | sum | sum" line that both slots
 * look up among the printed lines.
 */
#include "DisplayFormat.h"
#include "LayoutQuadro.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList amounts { u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s };

// "caption | the three sums" over the rows that pass.
QString totalsLine(ClientDataSet &cds, const QString &caption, const std::function<bool()> &passes)
{
    std::vector<double> sums(size_t(amounts.size()), 0.0);
    // Walks the whole dataset from its first row, calling passes with the cursor on each row, so
    // passes reads the current row; the cursor ends at eof and every call walks all rows again.
    for (cds.first(); !cds.eof(); cds.next())
        if (passes())
            for (qsizetype i = 0; i < amounts.size(); ++i)
                sums[size_t(i)] += cds.asFloat(amounts.at(i));
    QStringList cells { caption };
    for (double sum : sums)
        cells << DisplayFormat::format(sum, u"#,0.00;-#,0.00"_s);
    return cells.join(u" | "_s);
}

} // namespace

class TestLayoutQ2 : public LayoutQuadro {
    Q_OBJECT

private slots:
    void sectionsWithCaptionsSubtotalsAndTotal()
    {
        const auto quadro = imprime(u"2"_s);
        if (!quadro)
            return;
        const PageModel model = quadro->layout();
        const QStringList lines = allLines(model);
        ClientDataSet &cds = quadro->dataSet(u"cdsQ2"_s);

        // In order: section 1's caption and subtotal, section 2's caption and subtotal, the total.
        const QStringList expected {
            u"RECEITAS VINCULADAS (EXCETO FUNDEB)"_s,
            totalsLine(
                cds, u"SUBTOTAL DAS RECEITAS"_s, [&cds] { return cds.asString(u"QUADRO"_s) == u"1"_s; }),
            u"FUNDEB"_s,
            totalsLine(
                cds, u"SUBTOTAL DAS RECEITAS"_s, [&cds] { return cds.asString(u"QUADRO"_s) == u"2"_s; }),
            totalsLine(cds, u"TOTAL:"_s, [] { return true; }),
        };
        // Keeps the printed lines that equal an expected one, in page order; removeDuplicates then
        // keeps each line's first occurrence.
        QStringList found;
        for (const QString &line : lines)
            if (expected.contains(line))
                found << line;
        found.removeDuplicates(); // a section caption repeats on the pages that continue it
        QCOMPARE(found, expected);

        // The line texts of the dataset are not printed.
        for (const ReportPage &page : model.pages) {
            QVERIFY(!page.findText(u"TRANSFERÊNCIAS"_s));
            QVERIFY(!page.findText(u"APLICAÇÕES FINANCEIRAS"_s));
            QVERIFY(!lineStartingWith(page, u"Fonte | Cód."_s).isEmpty());
            paginaLegivel(page);
        }
    }

    void earmarkHeaderWithItsTotalsAhead()
    {
        const auto quadro = imprime(u"2"_s);
        if (!quadro)
            return;
        ClientDataSet &cds = quadro->dataSet(u"cdsQ2"_s);
        cds.first();
        const QString key = cds.asString(u"QUADRO"_s) + cds.asString(u"FONGRUPO"_s)
            + cds.asString(u"VINGRUPO"_s) + cds.asString(u"VINCODIGO"_s);
        const QString caption = cds.asString(u"VINGRUPO"_s) + u" | "_s + cds.asString(u"VINCODIGO"_s)
            + u" | "_s + cds.asString(u"VINCODIGONOME"_s);
        const QString firstRow = QStringList { cds.asString(u"FONGRUPO"_s), cds.asString(u"VINGRUPO"_s),
            cds.asString(u"VINCODIGO"_s), cds.asString(u"CODRE"_s) }
                                     .join(u" | "_s);
        // The first earmark code's rows are the consecutive rows with its key.
        bool inside = true;
        // inside turns false at the first row whose key differs and stays false, so only the run
        // of rows starting at the first row is summed, even if the key comes back later; for keys
        // A, A, B, A only the first two rows count.
        const QString expected = totalsLine(cds, caption, [&] {
            inside = inside
                && cds.asString(u"QUADRO"_s) + cds.asString(u"FONGRUPO"_s) + cds.asString(u"VINGRUPO"_s)
                        + cds.asString(u"VINCODIGO"_s)
                    == key;
            return inside;
        });
        const QStringList lines = quadro->layout().page(0).lines();
        // The earmark's header line is this caption with the run's three sums; header > 0 also
        // fails when indexOf returns -1.
        const qsizetype header = lines.indexOf(expected);
        QVERIFY2(header > 0, qPrintable(expected));
        // Under it, the earmark's first revenue row.
        QVERIFY2(lines.at(header + 1).startsWith(firstRow), qPrintable(lines.at(header + 1)));
    }
};

QTEST_MAIN(TestLayoutQ2)
#include "tst_layout_q2.moc"
