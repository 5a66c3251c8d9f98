/*
 * Checks quadro 4's layout: every page belongs to exactly one of parts A and B and carries that
 * part's captions and groupings, a part total keeps its minus sign, and an emptied dataset yields
 * a single page holding only the no-data text. Each slot asks imprime for its own quadro, returns
 * without checks when it gets none, and edits cdsQ4 before layout where it needs to.
 */
#include "DisplayFormat.h"
#include "LayoutQuadro.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLayoutQ4 : public LayoutQuadro {
    Q_OBJECT

private slots:
    void partsOnTheirOwnPagesWithTheirCaptions()
    {
        const auto quadro = imprime(u"4"_s);
        if (!quadro)
            return;
        const PageModel model = quadro->layout();
        bool sawA = false;
        bool sawB = false;
        for (const ReportPage &page : model.pages) {
            const bool partA = page.findText(u"A) MOVIMENTAÇÃO BANCÁRIA"_s);
            const bool partB = page.findText(u"B) MOVIMENTAÇÃO POR FONTE DE RECURSOS"_s);
            QVERIFY(partA != partB); // every page belongs to exactly one part
            sawA = sawA || partA;
            sawB = sawB || partB;
            const QString captions = partA ? u"Órgão | Código | Nome"_s : u"Fonte | Código | Órgão"_s;
            QVERIFY2(!lineStartingWith(page, captions).isEmpty(), qPrintable(captions));
            QVERIFY(
                !lineStartingWith(page, u"Classificação Contábil | Domicílio Bancário | Saldo Ex. Anterior"_s)
                     .isEmpty());
            // Part A groups by administration, group and line; part B by its line and source.
            const bool administracao = !lineStartingWith(page, u"ÓRGÃOS DA ADMINISTRAÇÃO"_s).isEmpty();
            // The administration grouping line appears on a page exactly when it is a part A page.
            QCOMPARE(administracao, partA);
            if (partB)
                QVERIFY(!lineStartingWith(page, u"DO EXERCÍCIO"_s).isEmpty()
                    || !lineStartingWith(page, u"DE EXERCÍCIOS ANTERIORES"_s).isEmpty());
            paginaLegivel(page);
        }
        QVERIFY(sawA && sawB);
    }

    void totalsPrintWithTheirSign()
    {
        const auto quadro = imprime(u"4"_s);
        if (!quadro)
            return;
        // The first account of the first part overdrawn far beyond the rest of that part's block.
        ClientDataSet &cds = quadro->dataSet(u"cdsQ4"_s);
        cds.first();
        const QString primeira = cds.asString(u"QUADRO"_s);
        double parte = 0.0;
        // parte sums SALDO over the leading rows that share the first row's QUADRO, the first
        // part's block.
        for (; !cds.eof() && cds.asString(u"QUADRO"_s) == primeira; cds.next())
            parte += cds.asFloat(u"SALDO"_s);
        cds.first();
        const double saldo = cds.asFloat(u"SALDO"_s);
        cds.edit();
        // Setting the first row to saldo - parte - 1000 makes the block sum exactly -1000: with
        // saldo 800 and parte 5000 the row becomes -5200, the other rows still add 4200, and -5200
        // + 4200 = -1000.
        cds.setValue(u"SALDO"_s, saldo - parte - 1000.0);
        cds.post();

        const QStringList lines = allLines(quadro->layout());
        // The detail and the part's total both keep their minus: the total is the sum of its column.
        const QString detalhe = DisplayFormat::format(saldo - parte - 1000.0, u"#,0.00;-#,0.00"_s);
        QVERIFY(detalhe.startsWith(u'-'));
        QVERIFY(std::any_of(
            lines.begin(), lines.end(), [&detalhe](const QString &l) { return l.contains(detalhe); }));
        const auto total = std::find_if(
            lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(u"TOTAL:"_s); });
        QVERIFY(total != lines.end());
        // The first TOTAL: line found must end with that -1000 formatted.
        QVERIFY2(total->endsWith(u" | -1.000,00"_s), qPrintable(*total));
    }

    void emptyStatementPrintsTheNoDataPage()
    {
        const auto quadro = imprime(u"4"_s);
        if (!quadro)
            return;
        quadro->dataSet(u"cdsQ4"_s).emptyDataSet();
        const PageModel model = quadro->layout();
        // With no rows the layout has one page, and its only text is the no-data message.
        QCOMPARE(model.pageCount(), 1);
        QCOMPARE(model.page(0).textStrings(), QStringList { u"Não há dados para este relatório."_s });
    }
};

QTEST_MAIN(TestLayoutQ4)
#include "tst_layout_q4.moc"
