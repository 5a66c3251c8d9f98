/*
 * Checks the education revenue statement TEnsinoQ1::GeraQuadro against one journal built once in
 * initTestCase, with revenue names and postings to forecast, update, realisation and deduction
 * accounts across two sections. Each slot computes through a CalculoTeste context over m_db's
 * module for a 2019 period. It then either compares every row, dumped as pipe-joined fields, or
 * locates single rows. m_db must exist before any slot runs and is released in cleanupTestCase. No
 * slot writes to the journal, so the slots do not depend on one another's order.
 */
#include "ClientDataSet.h"
#include "FbTransaction.h"
#include "FonteConsultasMemoria.h"
#include "GeradoresQuadros.h"
#include "JournalFixture.h"
#include "QuadroTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Eleven-space indent that each detail row's TITULO starts with, before its code and name, as the
// title checks expect.
const QString kDetalhe = QString(11, u' ');
}

// All slots share one database, created once and read by every computation.
class TestQuadro1 : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;

    // Rows for a period ending at fim, with amounts divided by divisor (1 or 1000 in the data
    // rows), as QUADRO|SEQ|RECEITA|PREV_INICIAL|PREV_ATUAL|ACUMULADO strings. Null fields read
    // "null" and amounts carry two decimals, as the expected rows show.
    QStringList compute(int divisor, const QDate &fim = QDate(2019, 3, 31))
    {
        // The start takes no part: every amount is cumulative.
        CalculoTeste calculo(m_db->module(), pedido2019(fim, divisor, QDate(2019, 3, 1)));
        ClientDataSet cds;
        TEnsinoQ1::GeraQuadro(calculo.ctx, cds);
        return dumpRows(
            cds, { u"QUADRO"_s, u"SEQ"_s, u"RECEITA"_s, u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s });
    }

private slots:
    void initTestCase()
    {
        // The journal posted below is the only data any slot reads.
        m_db = std::make_unique<ModuloDeTeste>();
        JournalFixture j(m_db->database());
        const QDate jan(2019, 1, 2);
        const QDate mar(2019, 3, 31);

        // Names are keyed by dotted ten-digit codes. 11130313 gets none, so its title ends at "-
        // ".
        j.revenue(u"1718.01.00.00"_s, u"COTA-PARTE FPM"_s);
        j.revenue(u"1113.03.11.00"_s, u"IMPOSTO DE RENDA RETIDO NA FONTE"_s);
        j.revenue(u"1118.01.43.90"_s, u"ITR - OUTROS"_s);
        j.revenue(u"1728.01.11.00"_s, u"COTA-PARTE ICMS"_s);

        // Line 4, taxes: forecast, update, realisation net of deductions.
        j.post(u"521110000"_s, u"11130311"_s, jan, 1000, 0);
        // Forecast 1000 plus update 200 gives PREV_ATUAL 1200. Realised 800 less the 50 deduction
        // debited on 621320000 gives ACUMULADO 750.
        j.post(u"521200000"_s, u"11130311"_s, jan, 200, 0);
        j.post(u"621200000"_s, u"11130311"_s, mar, 0, 800);
        j.post(u"621320000"_s, u"11130311"_s, mar, 50, 0);
        j.post(u"621200000"_s, u"11130311"_s, QDate(2019, 4, 1), 0, 999); // after the end date
        j.post(u"621200000"_s, u"11130311"_s, jan, 0, 77, { .ie = 33 }); // not movement
        j.post(u"621390000"_s, u"11180231"_s, jan, 30, 0); // deductions only
        // Line 11: four codes exact, four as prefixes.
        j.post(u"621200000"_s, u"11130313"_s, jan, 0, 100);
        j.post(u"621200000"_s, u"111303139"_s, jan, 0, 55); // longer than an exact code: nowhere
        j.post(u"621200000"_s, u"111801439"_s, jan, 0, 40);
        // Line 21.
        j.post(u"621200000"_s, u"11130312"_s, jan, 0, 10);
        j.post(u"621200000"_s, u"11130314"_s, jan, 0, 125);
        j.post(u"621200000"_s, u"11130315"_s, jan, 0, 1234.56);
        // Line 32: federal transfers, one code with a RECTAB name.
        j.post(u"521110000"_s, u"171801"_s, jan, 5000, 0);
        j.post(u"621200000"_s, u"171801"_s, mar, 0, 4000);
        j.post(u"621200000"_s, u"171806"_s, mar, 0, 600);
        // Line 41: realised exact, forecasts by prefix.
        j.post(u"621200000"_s, u"17280111"_s, jan, 0, 3000);
        j.post(u"621200000"_s, u"172801119"_s, jan, 0, 500);
        j.post(u"521110000"_s, u"172801119"_s, jan, 700, 0);
        // Section 2: withholdings for FUNDEB.
        j.post(u"521120101"_s, u"171801"_s, jan, 1000, 0);
        j.post(u"521210301"_s, u"171801"_s, jan, 250, 0);
        j.post(u"621310100"_s, u"171801"_s, mar, 800, 0);
        j.post(u"521120101"_s, u"17280111"_s, jan, 600, 0);
        j.post(u"621310100"_s, u"17280111"_s, mar, 600, 0);
    }

    void cleanupTestCase() { m_db.reset(); }

    void everyLineWithTotalsOfItsParts_data()
    {
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("R$1") << 1
                             << QStringList {
                                    u"1|1||null|null|null"_s,
                                    u"1|2||1000.00|1200.00|2229.56"_s,
                                    u"1|3||1000.00|1200.00|720.00"_s,
                                    u"1|4|11130311|1000.00|1200.00|750.00"_s,
                                    u"1|4|11180231|0.00|0.00|-30.00"_s,
                                    u"1|10||0.00|0.00|140.00"_s,
                                    u"1|11|11130313|0.00|0.00|100.00"_s,
                                    u"1|11|111801439|0.00|0.00|40.00"_s,
                                    u"1|20||0.00|0.00|1369.56"_s,
                                    u"1|21|11130312|0.00|0.00|10.00"_s,
                                    u"1|21|11130314|0.00|0.00|125.00"_s,
                                    u"1|21|11130315|0.00|0.00|1234.56"_s,
                                    u"1|30||5700.00|5700.00|7600.00"_s,
                                    u"1|31||5000.00|5000.00|4600.00"_s,
                                    u"1|32|171801|5000.00|5000.00|4000.00"_s,
                                    u"1|32|171806|0.00|0.00|600.00"_s,
                                    u"1|40||700.00|700.00|3000.00"_s,
                                    u"1|41|17280111|0.00|0.00|3000.00"_s,
                                    u"1|41|172801119|700.00|700.00|0.00"_s,
                                    u"1|50||6700.00|6900.00|9829.56"_s,
                                    u"2|60||null|null|null"_s,
                                    u"2|61||1600.00|1850.00|-1400.00"_s,
                                    u"2|62||1000.00|1250.00|-800.00"_s,
                                    u"2|63|171801|1000.00|1250.00|-800.00"_s,
                                    u"2|70||600.00|600.00|-600.00"_s,
                                    u"2|71|17280111|600.00|600.00|-600.00"_s,
                                };
        // Each amount rounded on its own (0.125 → 0.13, 1234.56 → 1.23), totals of the rounded.
        QTest::newRow("R$1000") << 1000
                                << QStringList {
                                       u"1|1||null|null|null"_s,
                                       u"1|2||1.00|1.20|2.23"_s,
                                       u"1|3||1.00|1.20|0.72"_s,
                                       u"1|4|11130311|1.00|1.20|0.75"_s,
                                       u"1|4|11180231|0.00|0.00|-0.03"_s,
                                       u"1|10||0.00|0.00|0.14"_s,
                                       u"1|11|11130313|0.00|0.00|0.10"_s,
                                       u"1|11|111801439|0.00|0.00|0.04"_s,
                                       u"1|20||0.00|0.00|1.37"_s,
                                       u"1|21|11130312|0.00|0.00|0.01"_s,
                                       u"1|21|11130314|0.00|0.00|0.13"_s,
                                       u"1|21|11130315|0.00|0.00|1.23"_s,
                                       u"1|30||5.70|5.70|7.60"_s,
                                       u"1|31||5.00|5.00|4.60"_s,
                                       u"1|32|171801|5.00|5.00|4.00"_s,
                                       u"1|32|171806|0.00|0.00|0.60"_s,
                                       u"1|40||0.70|0.70|3.00"_s,
                                       u"1|41|17280111|0.00|0.00|3.00"_s,
                                       u"1|41|172801119|0.70|0.70|0.00"_s,
                                       u"1|50||6.70|6.90|9.83"_s,
                                       u"2|60||null|null|null"_s,
                                       u"2|61||1.60|1.85|-1.40"_s,
                                       u"2|62||1.00|1.25|-0.80"_s,
                                       u"2|63|171801|1.00|1.25|-0.80"_s,
                                       u"2|70||0.60|0.60|-0.60"_s,
                                       u"2|71|17280111|0.60|0.60|-0.60"_s,
                                   };
    }

    void everyLineWithTotalsOfItsParts()
    {
        QFETCH(int, divisor);
        QFETCH(QStringList, expected);
        QCOMPARE(compute(divisor), expected);
    }

    // The names are keyed by the ten digits of the dotted code; the journal's code of any
    // length finds its name once right-padded with zeros, by either strategy of the queries.
    void titlesCarryCodeAndNameOrJustTheCode_data()
    {
        // memoria picks FonteConsultasMemoria over a read-only snapshot instead of the SQL path
        // CalculoTeste uses. Both must title rows alike.
        QTest::addColumn<bool>("memoria");
        QTest::addColumn<int>("quadro");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("titulo");
        for (bool memoria : { false, true }) {
            const char *estrategia = memoria ? "memória" : "SQL";
            QTest::addRow("6 dígitos, %s", estrategia)
                << memoria << 1 << u"171801"_s << kDetalhe + u"171801 - COTA-PARTE FPM"_s;
            QTest::addRow("8 dígitos, %s", estrategia)
                << memoria << 1 << u"11130311"_s
                << kDetalhe + u"11130311 - IMPOSTO DE RENDA RETIDO NA FONTE"_s;
            QTest::addRow("9 dígitos, %s", estrategia)
                << memoria << 1 << u"111801439"_s << kDetalhe + u"111801439 - ITR - OUTROS"_s;
            QTest::addRow("8 dígitos sem cadastro, %s", estrategia)
                << memoria << 1 << u"11130313"_s << kDetalhe + u"11130313 - "_s;
            QTest::addRow("8 dígitos na seção 2, %s", estrategia)
                << memoria << 2 << u"17280111"_s << kDetalhe + u"17280111 - COTA-PARTE ICMS"_s;
        }
    }

    void titlesCarryCodeAndNameOrJustTheCode()
    {
        QFETCH(bool, memoria);
        QFETCH(int, quadro);
        QFETCH(QString, receita);
        QFETCH(QString, titulo);
        const PedidoCalculo periodo = pedido2019(QDate(2019, 3, 31));
        ClientDataSet cds;
        if (memoria) {
            // The in-memory source reads the journal through this snapshot, up to the same end
            // date as the period.
            FbTransaction instantaneo(m_db->module().Conexao, FbTransaction::Isolation::SnapshotReadOnly);
            FonteConsultasMemoria fonte(instantaneo, QDate(2019, 3, 31));
            ContextoCalculo ctx(fonte, periodo);
            TEnsinoQ1::GeraQuadro(ctx, cds);
        } else {
            CalculoTeste calculo(m_db->module(), periodo);
            TEnsinoQ1::GeraQuadro(calculo.ctx, cds);
        }
        // Finds the detail row by section and revenue code. The row with quadro 2 checks the same
        // naming in section 2.
        QVERIFY(cds.locate(u"QUADRO;RECEITA"_s, QVariantList { quadro, receita }));
        QCOMPARE(cds.asString(u"TITULO"_s), titulo);
        // Total rows carry a fixed caption instead of a code and name.
        QVERIFY(cds.locate(u"SEQ"_s, 61));
        QCOMPARE(cds.asString(u"TITULO"_s), u"    REDUÇÕES DE TRANSFERÊNCIAS"_s);
    }

    // 13 rows: section 1's titles and totals 1, 2, 3, 10, 20, 30, 31, 40 and 50, plus section 2's
    // 60, 61, 62 and 70. Totals over no detail rows read 0.00, and title row 1 stays null.
    void totalsOverLinesWithoutRowsAreZero()
    {
        // Before any realisation: the detail lines of section 1 are empty except forecasts.
        const QStringList rows = compute(1, QDate(2019, 1, 1));
        QCOMPARE(rows.first(), u"1|1||null|null|null"_s);
        QVERIFY(rows.contains(u"1|10||0.00|0.00|0.00"_s));
        QVERIFY(rows.contains(u"1|20||0.00|0.00|0.00"_s));
        QVERIFY(rows.contains(u"2|61||0.00|0.00|0.00"_s));
        QCOMPARE(rows.size(), 13); // titles and totals only
    }

    // A dataset emptied after one run receives the same number of rows again and keeps its
    // QUADRO;SEQ;RECEITA index.
    void anEarlierRunsDatasetKeepsItsLayout()
    {
        CalculoTeste calculo(m_db->module(), pedido2019(QDate(2019, 3, 31)));
        ClientDataSet cds;
        TEnsinoQ1::GeraQuadro(calculo.ctx, cds);
        const int first = cds.recordCount();
        cds.emptyDataSet();
        TEnsinoQ1::GeraQuadro(calculo.ctx, cds);
        QCOMPARE(cds.recordCount(), first);
        QCOMPARE(cds.indexFieldNames(), u"QUADRO;SEQ;RECEITA"_s);
    }
};

QTEST_GUILESS_MAIN(TestQuadro1)
#include "tst_quadro1.moc"
