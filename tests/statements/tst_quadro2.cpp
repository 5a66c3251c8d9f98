#include "ClientDataSet.h"
#include "GeradoresQuadros.h"
#include "JournalFixture.h"
#include "QuadroTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestQuadro2 : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<ModuloDeTeste>();
        JournalFixture j(m_db->database());
        const QDate d(2019, 2, 10);
        j.category(u"4.1.7.1.8.01"_s, u"CATEGORIA UM"_s);
        j.category(u"4.1.7.1.8.02"_s, u"CATEGORIA DOIS"_s);
        j.source(u"02"_s, u"TRANSFERENCIAS"_s);
        j.earmark(u"200"_s, u"001"_s, u"SALARIO EDUCACAO"_s);
        // Names keyed by ten digits; 13210011 has none and prints its code alone.
        j.revenue(u"1718.05.11.00"_s, u"TRANSFERÊNCIA DO SALÁRIO-EDUCAÇÃO"_s);
        j.revenue(u"1758.01.11.00"_s, u"TRANSFERÊNCIAS DO FUNDEB"_s);

        const Posting c1 {
            .fongrupo = u"02"_s, .vingrupo = u"200"_s, .vincodigo = u"001"_s, .cdcatec = u"4.1.7.1.8.01"_s
        };
        const Posting c2 {
            .fongrupo = u"02"_s, .vingrupo = u"200"_s, .vincodigo = u"001"_s, .cdcatec = u"4.1.7.1.8.02"_s
        };
        // Line 1: one code with two categories.
        j.post(u"521110000"_s, u"17180511"_s, d, 1000, 0, c1);
        j.post(u"521110000"_s, u"17180511"_s, d, 500, 0, c2);
        j.post(u"521200000"_s, u"17180511"_s, d, 100, 0, c2);
        j.post(u"621200000"_s, u"17180511"_s, d, 0, 700, c2); // lands on the first row of the code
        j.post(u"621320000"_s, u"17180511"_s, d, 20, 0, c2); // lands on its own category
        j.post(u"521110000"_s, u"17180511"_s, d, 300, 0, { .fongrupo = u"01"_s }); // source 01: not line 1
        j.post(u"621200000"_s, u"17180511"_s, d, 0, 999,
            { .fongrupo = u"02"_s, .vingrupo = u"200"_s, .vincodigo = u"000"_s }); // earmark code 000
        j.post(u"621200000"_s, u"17180511"_s, d, 0, 888,
            { .fongrupo = u"02"_s, .vingrupo = u"261"_s, .vincodigo = u"001"_s }); // a FUNDEB group
        // Line 2: investment income in source 01 counts; in groups 26x it belongs to FUNDEB.
        j.post(u"621200000"_s, u"13210011"_s, d, 0, 40,
            { .fongrupo = u"01"_s, .vingrupo = u"211"_s, .vincodigo = u"001"_s });
        j.post(u"621200000"_s, u"13210011"_s, d, 0, 15,
            { .fongrupo = u"02"_s, .vingrupo = u"261"_s, .vincodigo = u"001"_s });
        // Line 3: FUNDEB transfers, never from group 263.
        j.post(u"621200000"_s, u"17580111"_s, d, 0, 900,
            { .fongrupo = u"02"_s, .vingrupo = u"261"_s, .vincodigo = u"001"_s });
        j.post(u"621200000"_s, u"17580111"_s, d, 0, 50,
            { .fongrupo = u"02"_s, .vingrupo = u"263"_s, .vincodigo = u"001"_s });
        // Line 4: income booked to group 263 counts.
        j.post(u"621200000"_s, u"13210011"_s, d, 0, 5,
            { .fongrupo = u"02"_s, .vingrupo = u"263"_s, .vincodigo = u"001"_s });
        j.post(u"621200000"_s, u"13210011"_s, QDate(2019, 7, 1), 0, 7777,
            { .fongrupo = u"02"_s, .vingrupo = u"263"_s, .vincodigo = u"001"_s }); // after the end
    }

    void cleanupTestCase() { m_db.reset(); }

    void linesKeepSourceEarmarkCodeAndCategory()
    {
        CalculoTeste calculo(m_db->module(), pedido2019(QDate(2019, 6, 30)));
        ClientDataSet cds;
        TEnsinoQ2::GeraQuadro(calculo.ctx, cds);
        QStringList rows = dumpRows(cds,
            { u"QUADRO"_s, u"SEQ"_s, u"TITULO"_s, u"FONGRUPO"_s, u"FONGRUPODESC"_s, u"VINGRUPO"_s,
                u"VINCODIGO"_s, u"VINCODIGONOME"_s, u"CODRE"_s, u"NOMRE"_s, u"CATEC"_s, u"PREV_INICIAL"_s,
                u"PREV_ATUAL"_s, u"ACUMULADO"_s });
        // Rows of one code that differ only in category tie in the index: compare as a set.
        rows.sort();
        const QStringList expected {
            u"1|1|TRANSFERÊNCIAS|02|TRANSFERENCIAS|200|001|SALARIO EDUCACAO|17180511|TRANSFERÊNCIA DO SALÁRIO-EDUCAÇÃO|4.1.7.1.8.01|1000.00|1000.00|700.00"_s,
            u"1|1|TRANSFERÊNCIAS|02|TRANSFERENCIAS|200|001|SALARIO EDUCACAO|17180511|TRANSFERÊNCIA DO SALÁRIO-EDUCAÇÃO|4.1.7.1.8.02|500.00|600.00|-20.00"_s,
            u"1|2|APLICAÇÕES FINANCEIRAS|01||211|001||13210011|||0.00|0.00|40.00"_s,
            u"2|3|TRANSFERÊNCIAS|02|TRANSFERENCIAS|261|001||17580111|TRANSFERÊNCIAS DO FUNDEB||0.00|0.00|900.00"_s,
            u"2|4|APLICAÇÕES FINANCEIRAS|02|TRANSFERENCIAS|261|001||13210011|||0.00|0.00|15.00"_s,
            u"2|4|APLICAÇÕES FINANCEIRAS|02|TRANSFERENCIAS|263|001||13210011|||0.00|0.00|5.00"_s,
        };
        QCOMPARE(rows, expected);
        QCOMPARE(cds.indexFieldNames(), u"QUADRO;SEQ;FONGRUPO;VINGRUPO;VINCODIGO;CODRE"_s);
    }
};

QTEST_GUILESS_MAIN(TestQuadro2)
#include "tst_quadro2.moc"
