/*
 * Checks the expense statement TEnsinoQ3::GeraQuadro, whose rows are per function, sub-function,
 * source, earmark and category with initial, updated, committed, settled and paid amounts.
 * initTestCase posts once into m_db's journal: budget lines and a commitment that supply
 * classifications, names, and expenses that land inside or outside each row. The single test
 * computes all of 2019 and compares dumped rows. It passes "3" for the Quadro 3 print, which drops
 * rows that other statements keep.
 */
#include "ClientDataSet.h"
#include "GeradoresQuadros.h"
#include "JournalFixture.h"
#include "QuadroTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestQuadro3 : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<ModuloDeTeste>();
        JournalFixture j(m_db->database());
        const QDate d(2019, 5, 10);
        j.budgetLine(10, u"12"_s, u"361"_s, u"3.3.90.39.00"_s, 90);
        j.budgetLine(11, u"12"_s, u"361"_s, u"3.3.71.39.00"_s, 71);
        // Commitment 5 gives postings that carry only pkemp the category 3.3.90.30.00. Per the
        // expected row, they also get function 12 and sub-function 365, which has no name.
        j.commitment(5, u"3.3.90.30.00"_s, {}, u"12.365.0005"_s);
        j.subFunction(u"361"_s, u"ENSINO FUNDAMENTAL"_s);
        j.category(u"3.3.90.39.00"_s, u"SERVICOS"_s);

        Posting tipica = despesa(u"01"_s, u"211"_s, u"3.3.90.39.00"_s, u"361"_s);
        tipica.fichaDes = 10;
        // Worked row: INICIAL 1000, ATUALIZADO 1000 + 200 = 1200, EMPENHADO 800 + 600 + 500 plus
        // the 10 below = 1910, LIQUIDADO 600 + 500 = 1100, PAGO 500. The IE 34 posting adds
        // nothing.
        j.post(u"522110100"_s, {}, d, 1000, 0, tipica);
        j.post(u"522120100"_s, {}, d, 200, 0, tipica);
        j.post(u"622130100"_s, {}, d, 0, 800, tipica);
        j.post(u"622130300"_s, {}, d, 0, 600, tipica);
        j.post(u"622130400"_s, {}, d, 0, 500, tipica);
        j.post(u"622130400"_s, {}, d, 0, 999,
            { .vingrupo = u"211"_s,
                .ie = 34,
                .cdcatec = u"3.3.90.39.00"_s,
                .cdfuncao = u"12"_s,
                .cdsubfuncao = u"361"_s }); // IE 34
        // Function and sub-function from the budget line: the same row.
        j.post(u"622130100"_s, {}, d, 0, 10,
            { .fongrupo = u"01"_s,
                .vingrupo = u"211"_s,
                .vincodigo = u"001"_s,
                .fichaDes = 10,
                .cdcatec = u"3.3.90.39.00"_s });
        // Appropriation in any earmark; execution only in groups 2xx.
        j.post(u"522110100"_s, {}, d, 50, 0, despesa(u"01"_s, u"100"_s, u"3.3.90.39.00"_s, u"361"_s));
        // Earmark 100 is not 2xx, so its row keeps the 50 appropriation with no execution.
        j.post(u"622130100"_s, {}, d, 0, 60,
            { .fongrupo = u"01"_s,
                .vingrupo = u"100"_s,
                .vincodigo = u"001"_s,
                .fichaDes = 10,
                .cdcatec = u"3.3.90.39.00"_s });
        // Left out by the Quadro 3 print only: category 3.3.90.47.12, modality 71, no modality.
        j.post(u"622130100"_s, {}, d, 0, 70,
            { .fongrupo = u"01"_s, .vingrupo = u"211"_s, .fichaDes = 10, .cdcatec = u"3.3.90.47.12"_s });
        j.post(u"622130100"_s, {}, d, 0, 30, { .fongrupo = u"01"_s, .vingrupo = u"211"_s, .fichaDes = 11 });
        j.post(u"622130100"_s, {}, d, 0, 40, { .fongrupo = u"01"_s, .vingrupo = u"211"_s, .pkemp = 5 });
        // Section 2, and sub-functions of neither section, without an earmark.
        for (const auto &[valor, funcao, subfuncao] : { std::tuple { 300, u"12"_s, u"122"_s },
                 std::tuple { 400, u"12"_s, u"360"_s }, std::tuple { 500, u"10"_s, u"361"_s } })
            j.post(u"522110100"_s, {}, d, valor, 0,
                { .fongrupo = u"01"_s,
                    .cdcatec = u"3.1.90.11.00"_s,
                    .cdfuncao = funcao,
                    .cdsubfuncao = subfuncao });
    }

    void cleanupTestCase() { m_db.reset(); }

    void rowsPerClassificationWithFiveColumns_data()
    {
        QTest::addColumn<QString>("quadro");
        QTest::addColumn<QStringList>("expected");

        // tipica is the shared prefix of the typical row in both data rows. atipica is section 2's
        // only row, since 12/360 and function 10 produce none.
        const QString tipica = u"1|1|12|361|ENSINO FUNDAMENTAL|01|211|001|3.3.90.39.00|SERVICOS|"_s;
        const QString atipica = u"2|3|12|122||01|000|000|3.1.90.11.00||300.00|300.00|0.00|0.00|0.00"_s;
        QTest::newRow("Quadro 3 print")
            << u"3"_s
            << QStringList {
                   u"1|1|12|361|ENSINO FUNDAMENTAL|01|100|001|3.3.90.39.00|SERVICOS|50.00|50.00|0.00|0.00|0.00"_s,
                   tipica + u"1000.00|1200.00|1910.00|1100.00|500.00"_s, atipica
               };
        QTest::newRow("other statements")
            << QString()
            << QStringList {
                   u"1|1|12|361|ENSINO FUNDAMENTAL|01|100|001|3.3.90.39.00|SERVICOS|50.00|50.00|0.00|0.00|0.00"_s,
                   u"1|1|12|361|ENSINO FUNDAMENTAL|01|211|000|3.3.71.39.00||0.00|0.00|30.00|0.00|0.00"_s,
                   u"1|1|12|361|ENSINO FUNDAMENTAL|01|211|000|3.3.90.47.12||0.00|0.00|70.00|0.00|0.00"_s,
                   tipica + u"1000.00|1200.00|1910.00|1100.00|500.00"_s,
                   u"1|1|12|365||01|211|000|3.3.90.30.00||0.00|0.00|40.00|0.00|0.00"_s, atipica
               };
    }

    void rowsPerClassificationWithFiveColumns()
    {
        QFETCH(QString, quadro);
        QFETCH(QStringList, expected);
        CalculoTeste calculo(m_db->module(), pedido2019(QDate(2019, 12, 31)));
        ClientDataSet cds;
        // An empty quadro keeps the 30, 40 and 70 rows that the Quadro 3 print leaves out.
        TEnsinoQ3::GeraQuadro(calculo.ctx, cds, quadro);
        const QStringList rows = dumpRows(cds,
            { u"QUADRO"_s, u"SEQ"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s, u"FUNCAONOME"_s, u"FONGRUPO"_s,
                u"VINGRUPO"_s, u"VINCODIGO"_s, u"CATEC"_s, u"NOME"_s, u"INICIAL"_s, u"ATUALIZADO"_s,
                u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s });
        QCOMPARE(rows, expected);
        // Both data rows begin in section 1 and end in section 2, so first and last check each
        // section's caption.
        cds.first();
        QCOMPARE(cds.asString(u"TITULO"_s), u"FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES TÍPICAS DE EDUCAÇÃO"_s);
        cds.last();
        QCOMPARE(cds.asString(u"TITULO"_s), u"FUNÇÃO: 12 - EDUCAÇÃO / SUBFUNÇÕES ATÍPICAS DE EDUCAÇÃO"_s);
    }
};

QTEST_GUILESS_MAIN(TestQuadro3)
#include "tst_quadro3.moc"
