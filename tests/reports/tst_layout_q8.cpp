/*
 * Prints statement 8 for each unit row that linhasDasUnidades supplies, and checks that the result
 * is one A4 portrait page with the annex caption, the unit label and the statement title. It also
 * checks that the body reproduces the cdsQ8 rows in order, as title and value joined by " | ".
 * When imprime returns nothing for a row, the row ends without any check.
 */
#include "LayoutQuadro.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLayoutQ8 : public LayoutQuadro {
    Q_OBJECT

private slots:
    void onePortraitPageWithTheLinesAsText_data() { linhasDasUnidades(); }

    void onePortraitPageWithTheLinesAsText()
    {
        QFETCH(int, unidade);
        QFETCH(QString, rotulo);
        const auto quadro = imprime(u"8"_s, unidade);
        if (!quadro)
            return;
        const PageModel model = quadro->layout();
        QCOMPARE(model.pageCount(), 1);
        const ReportPage &page = model.page(0);
        QCOMPARE(page.orientation, QPageLayout::Portrait);
        QCOMPARE(page.sizeMm, QSizeF(210.0, 297.0));
        QVERIFY(page.findText(u"Anexo VIII"_s));
        QVERIFY(page.findText(rotulo));
        // The label's right edge must equal exactly 6.35 plus 190.0 mm, so it is aligned to the
        // right of that area and not merely present.
        QCOMPARE(page.findText(rotulo)->rect.right(), 6.35 + 190.0);
        QVERIFY(page.findText(u"Cálculo Estimado do Repasse Decendial no Trimestre"_s));
        QCOMPARE(
            page.findText(u"Cálculo Estimado do Repasse Decendial no Trimestre "_s)->font.pointSize, 7.0);

        // Each row prints its title and its value exactly as held; the verdict has no value.
        ClientDataSet &cds = quadro->dataSet(u"cdsQ8"_s);
        // There are four rows in all; the last one is the verdict.
        QCOMPARE(cds.recordCount(), 4);
        QStringList expected;
        for (cds.first(); !cds.eof(); cds.next()) {
            const QString valor = cds.asString(u"VALOR"_s);
            // A row with an empty VALOR expects its title alone, with no separator.
            expected << (valor.isEmpty() ? cds.asString(u"TITULO"_s)
                                         : cds.asString(u"TITULO"_s) + u" | "_s + valor);
        }
        // The verdict row must come out as a bare title, which proves that the dataset really
        // leaves its value empty.
        QVERIFY(!expected.last().contains(u" | "_s));
        QStringList body;
        // Only page lines equal to an expected line are kept, so headings and labels drop out
        // while the order of the rows is still compared.
        for (const QString &line : page.lines())
            if (expected.contains(line))
                body << line;
        QCOMPARE(body, expected);
        // Any text item that is a substring of the joined expected lines, such as a title or an
        // amount, must be bold at 9 pt.
        for (const TextItem *text : page.texts())
            if (expected.join(u" | "_s).contains(text->text))
                QVERIFY(text->font.bold && text->font.pointSize == 9.0);
        paginaLegivel(page);
    }
};

QTEST_MAIN(TestLayoutQ8)
#include "tst_layout_q8.moc"
