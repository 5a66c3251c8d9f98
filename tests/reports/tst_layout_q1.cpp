/*
 * Checks quadro 1's layout: section B alone on the last page under the column headings, every
 * dataset row printed with its formatted amounts, and which title lines and their amounts are
 * bold. prepara asks imprimeUmaVez for quadro 1, and the slots read the shared m_model and
 * m_quadro instead of laying the report out themselves. Cells are matched by exact left positions:
 * the page margin of 6.35 mm plus a column offset.
 */
#include "DisplayFormat.h"
#include "LayoutQuadro.h"

#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

class TestLayoutQ1 : public LayoutQuadro {
    Q_OBJECT

    void prepara() override { imprimeUmaVez(u"1"_s); }

    // Finds the first page holding a text that starts with titulo in the title column (6.35 + 19.1
    // = 25.45 mm), then a text on that page whose baseline is within 0.01 of the title's and whose
    // left is exactly left. A page without such a text does not end the search; the next pages are
    // tried, and nullptr means no page had both. Passing the title column as left returns the
    // title text itself.
    const TextItem *textOnLineOf(const QString &titulo, double left)
    {
        for (const ReportPage &page : m_model.pages) {
            const auto texts = page.texts();
            const auto found = std::find_if(texts.begin(), texts.end(), [&titulo](const TextItem *text) {
                return text->text.startsWith(titulo) && text->rect.left() == 6.35 + 19.1;
            });
            if (found == texts.end())
                continue;
            const TextItem *title = *found;
            for (const TextItem *text : page.texts())
                if (qAbs(text->baseline.y() - title->baseline.y()) < 0.01 && text->rect.left() == left)
                    return text;
        }
        return nullptr;
    }

private slots:
    void sectionBOnItsOwnPageUnderTheHeadings()
    {
        const int total = pageOfLine(m_model, u"TOTAL DE RECEITAS"_s);
        const int secaoB = pageOfLine(m_model, u"B) "_s);
        QVERIFY(total >= 0);
        QCOMPARE(secaoB, m_model.pageCount() - 1);
        QVERIFY(secaoB > total);
        for (const ReportPage &page : m_model.pages) {
            QVERIFY(
                !lineStartingWith(page, u"Previsão Inicial | Previsão Atualizada | Arrecadação"_s).isEmpty());
            QVERIFY(!lineStartingWith(page, u"Discriminação | do Exercício | do Exercício | até o Período"_s)
                         .isEmpty());
            paginaLegivel(page);
        }
        // Section B's first body line comes right under the headings of a fresh page.
        const QStringList lines = m_model.page(secaoB).lines();
        // The line right after the heading row must be section B's first line.
        const qsizetype headings
            = lines.indexOf(u"Discriminação | do Exercício | do Exercício | até o Período"_s);
        QVERIFY(lines.value(headings + 1).startsWith(u"B) "_s));
    }

    void everyRowWithItsAmounts()
    {
        // The printed lines, in order, are the dataset's rows: title (leading spaces trimmed by
        // the reading) and the three amounts, a null amount printing nothing.
        QStringList expected;
        ClientDataSet &cds = m_quadro->dataSet(u"cdsQ1"_s);
        // Each row gives one expected line: the trimmed title plus only the amounts that are not
        // null, so a title-only row such as the section A caption expects just its title.
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList cells { cds.asString(u"TITULO"_s).trimmed() };
            for (const QString &field : { u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s })
                if (!cds.isNull(field))
                    cells << DisplayFormat::format(cds.value(field), u"#,0.00;-#,0.00"_s).trimmed();
            expected << cells.join(u" | "_s);
        }
        QStringList printed;
        // Printed lines are split and their cells trimmed before comparing, which drops the
        // padding around each amount; lines matching no expected row are left out, and the rest
        // must follow the dataset's order.
        for (const QString &line : allLines(m_model)) {
            QStringList cells = line.split(u" | "_s);
            for (QString &cell : cells)
                cell = cell.trimmed();
            if (expected.contains(cells.join(u" | "_s)))
                printed << cells.join(u" | "_s);
        }
        QCOMPARE(printed, expected);
        QVERIFY(expected.contains(u"A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS"_s));
    }

    // titulo is the start of the printed title with its leading spaces, negrito whether the title
    // and its amounts are bold, and valores whether the three amount columns print on its line.
    void titleAndTotalLinesBold_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("negrito");
        QTest::addColumn<bool>("valores");
        QTest::newRow("section title, null amounts")
            << u"A) RECEITAS TOTAIS DE IMPOSTOS E TRANSFERÊNCIAS"_s << true << false;
        QTest::newRow("4 spaces") << u"    PROPRIOS"_s << true << true;
        QTest::newRow("7 spaces") << u"       IMPOSTOS"_s << true << true;
        QTest::newRow("grand total") << u"TOTAL DE RECEITAS"_s << true << true;
        QTest::newRow("revenue row after a bold one") << u"           11130311 -"_s << false << true;
        QTest::newRow("revenue row with a name")
            << u"           171801 - COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"_s << false << true;
        QTest::newRow("bold after regular") << u"       DÍVIDA ATIVA DE IMPOSTOS"_s << true << true;
    }

    void titleAndTotalLinesBold()
    {
        QFETCH(QString, titulo);
        QFETCH(bool, negrito);
        QFETCH(bool, valores);
        const double margin = 6.35;
        const TextItem *title = textOnLineOf(titulo, margin + 19.1);
        QVERIFY2(title, qPrintable(titulo));
        QVERIFY(title->text.startsWith(titulo)); // leading spaces kept
        QCOMPARE(title->font.bold, negrito);
        // Amount columns sit at 6.35 plus these offsets, e.g. 171.15 mm for the first; each must
        // be present exactly when valores is set and must share the title's weight.
        for (double left : { 164.8, 197.1, 230.2 }) {
            const TextItem *amount = textOnLineOf(titulo, margin + left);
            QCOMPARE(amount != nullptr, valores);
            if (amount)
                QCOMPARE(amount->font.bold, negrito);
        }
    }
};

QTEST_MAIN(TestLayoutQ1)
#include "tst_layout_q1.moc"
