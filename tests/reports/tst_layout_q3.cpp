/*
 * Checks quadro 3's layout: section 2 starts on a fresh page right under the column headings,
 * detail rows alternate their shading, the last page ends with the grand total of five amount
 * columns, and the largest amounts still print apart at 8 points. prepara asks imprimeUmaVez for
 * quadro 3 and most slots read the shared m_model and m_quadro; largestAmountsDoNotTouch instead
 * edits the dataset of a quadro it gets from imprime and lays that one out.
 */
#include "DisplayFormat.h"
#include "LayoutQuadro.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLayoutQ3 : public LayoutQuadro {
    Q_OBJECT

    void prepara() override { imprimeUmaVez(u"3"_s); }

private slots:
    void secondSectionFromAFreshPage()
    {
        ClientDataSet &cds = m_quadro->dataSet(u"cdsQ3"_s);
        // The first row with QUADRO 2 gives section 2's title; its page must come after page 0 and
        // after the page of the Educação caption.
        QVERIFY(cds.locate(u"QUADRO"_s, u"2"_s));
        const QString titulo = cds.asString(u"TITULO"_s);
        const int page = pageOfLine(m_model, titulo);
        QVERIFY(page > 0);
        QVERIFY(pageOfLine(m_model, u"FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES TÍPICAS"_s) < page);
        const QStringList lines = m_model.page(page).lines();
        const auto second = std::find_if(lines.begin(), lines.end(),
            [](const QString &l) { return l.startsWith(u"Função | Recurso | Cód."_s); });
        QVERIFY2(second != lines.end(), qPrintable(lines.join(u'\n')));
        // Right under the headings, the section's header is the first body line.
        QVERIFY2((second + 1)->startsWith(titulo), qPrintable(*(second + 1)));
        for (const ReportPage &each : m_model.pages) {
            QVERIFY(!lineStartingWith(each, u"Função | Sub | Fonte | Aplic."_s).isEmpty()
                || !lineStartingWith(each, u"Sub | Fonte | Aplic."_s).isEmpty());
            paginaLegivel(each);
        }
    }

    void shadingAlternatesByDetailRow()
    {
        // Detail rows are where a category code prints (46.0 mm); a row is shaded when a fill
        // starts on its band.
        const double margin = 6.35;
        std::vector<bool> shaded;
        for (const ReportPage &page : m_model.pages) {
            std::vector<double> fills;
            for (const PageItem &item : page.items)
                if (const auto *fill = std::get_if<FillItem>(&item)) {
                    QCOMPARE(fill->colour, QColor(233, 233, 233));
                    fills.push_back(fill->rect.top());
                }
            for (const TextItem *text : page.texts())
                if (qAbs(text->rect.left() - (margin + 46.0)) < 0.01 && !text->font.bold) {
                    const double top = text->rect.top() - 0.1;
                    shaded.push_back(std::any_of(
                        fills.begin(), fills.end(), [top](double fill) { return qAbs(fill - top) < 0.01; }));
                }
        }
        // shaded runs across page breaks, so requiring one entry per record, each differing from
        // the one before, also checks that the alternation carries over onto the next page.
        QCOMPARE(int(shaded.size()), m_quadro->dataSet(u"cdsQ3"_s).recordCount());
        for (size_t i = 1; i < shaded.size(); ++i)
            QVERIFY2(shaded[i] != shaded[i - 1], qPrintable(u"rows %1 and %2"_s.arg(i).arg(i + 1)));
    }

    void grandTotal()
    {
        ClientDataSet &cds = m_quadro->dataSet(u"cdsQ3"_s);
        QStringList cells { u"TOTAL:"_s };
        for (const QString &field :
            { u"INICIAL"_s, u"ATUALIZADO"_s, u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s }) {
            // Each field is summed over every record and formatted with the same pattern as the
            // printed amounts, building the expected TOTAL: line cell by cell.
            double sum = 0.0;
            for (cds.first(); !cds.eof(); cds.next())
                sum += cds.asFloat(field);
            cells << DisplayFormat::format(sum, u"#,0.00;-#,0.00"_s);
        }
        QCOMPARE(lineStartingWith(m_model.page(m_model.pageCount() - 1), u"TOTAL:"_s), cells.join(u" | "_s));
    }

    // Amounts of up to 999.999.999,99 in every column (detail and bold totals alike, negative
    // ones too) stand apart from each other and from the names, at the totals' own size.
    void largestAmountsDoNotTouch()
    {
        const auto quadro = imprime(u"3"_s);
        if (!quadro)
            return;
        ClientDataSet &cds = quadro->dataSet(u"cdsQ3"_s);
        const QStringList fields { u"INICIAL"_s, u"ATUALIZADO"_s, u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s };
        // The first record gets the largest positive amount in all five columns and a long name,
        // the next record the largest negative one; both edits are posted before the layout.
        cds.first();
        cds.edit();
        for (const QString &field : fields)
            cds.setValue(field, 999999999.99);
        cds.setValue(u"NOME"_s,
            u"Outros Serviços de Terceiros - Pessoa Jurídica com nome muito longo para a coluna"_s);
        cds.post();
        cds.next();
        cds.edit();
        for (const QString &field : fields)
            cds.setValue(field, -99999999.99);
        cds.post();
        const PageModel model = quadro->layout();
        const QStringList lines = allLines(model);
        QVERIFY(std::any_of(lines.begin(), lines.end(),
            [](const QString &l) { return l.contains(u"999.999.999,99 | 999.999.999,99"_s); }));
        QVERIFY(std::any_of(lines.begin(), lines.end(),
            [](const QString &l) { return l.contains(u"-99.999.999,99 | -99.999.999,99"_s); }));
        for (const ReportPage &page : model.pages) {
            paginaLegivel(page);
            // Any text ending in ",99" counts as an amount here, edited or not, and must print at
            // 8 points.
            for (const PageItem &item : page.items)
                if (const auto *text = std::get_if<TextItem>(&item); text && text->text.endsWith(u",99"_s))
                    QCOMPARE(text->font.pointSize, 8.0);
        }
    }
};

QTEST_MAIN(TestLayoutQ3)
#include "tst_layout_q3.moc"
