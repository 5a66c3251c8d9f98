#include "ClientDataSet.h"
#include "GeradoresQuadros.h"
#include "JournalFixture.h"
#include "QuadroTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestQuadro4 : public QObject {
    Q_OBJECT

    std::unique_ptr<ModuloDeTeste> m_db;

    QStringList compute(int divisor)
    {
        // The period ends on 31 March 2019, so the posting dated 1 April falls outside it. The
        // expected rows show the divisor scaling every amount.
        CalculoTeste calculo(m_db->module(), pedido2019(QDate(2019, 3, 31), divisor));
        ClientDataSet cds;
        TEnsinoQ4::GeraQuadro(calculo.ctx, cds);
        // The column list fixes the order of the fields in each expected string, with SALDO_ANT
        // through TIPO as the last six.
        return dumpRows(cds,
            { u"QUADRO"_s, u"SEQ"_s, u"UG"_s, u"ADM"_s, u"NOMEEMPRESA"_s, u"FONGRUPO"_s, u"GRUPO"_s,
                u"TITULO"_s, u"VINGRUPO"_s, u"VINCODIGO"_s, u"CONTA"_s, u"BANCO"_s, u"AGENCIA"_s,
                u"CONTANOME"_s, u"SALDO_ANT"_s, u"ENTRADAS"_s, u"SAIDAS"_s, u"SALDO"_s, u"TIPOANT"_s,
                u"TIPO"_s });
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<ModuloDeTeste>();
        JournalFixture j(m_db->database());
        const QDate d(2019, 2, 1);
        j.company(1, u"PREFEITURA"_s, u"D"_s);
        // Account 001 carries the bank, branch and name shown in BANCO, AGENCIA and CONTANOME, and
        // earmark 200/001.
        j.bankAccount(u"001"_s, u"200"_s, u"001"_s, {}, {}, u"001"_s, u"1234"_s, u"CONTA EDUC"_s);
        // Account 004 has only an earmark, which a cash posting with no earmark of its own takes
        // over, as the row 200|003|004 shows.
        j.bankAccount(u"004"_s, u"200"_s, u"003"_s);

        // Line 1, cash.
        j.post(u"111110100"_s, {}, d, 25, 0, { .conta = u"004"_s }); // earmark 200/003 of the account
        // Debit and credit of 40 each give ENTRADAS and SAIDAS of 40 and a closing balance of 0,
        // typed C.
        j.post(u"111110100"_s, {}, d, 40, 40,
            { .vingrupo = u"220"_s, .vincodigo = u"001"_s, .conta = u"005"_s });
        // IE 1 makes these 3 an opening balance: SALDO_ANT 3 and no movement.
        j.post(u"111110100"_s, {}, d, 3, 0,
            { .vingrupo = u"200"_s, .vincodigo = u"002"_s, .ie = 1, .conta = u"007"_s });
        // Line 2, banks: opening up to IE 3, movement from 4 to 32.
        j.post(u"111110200"_s, {}, d, 1000, 0, { .ie = 1, .conta = u"001"_s });
        j.post(u"111110200"_s, {}, d, 5, 0, { .ie = 3, .conta = u"001"_s });
        // Bank account 001 ends at 1000 + 5 of opening plus 300 in and 100 out, which is 1205. The
        // IE 33 posting and the April posting add nothing.
        j.post(u"111110200"_s, {}, d, 300, 100, { .conta = u"001"_s });
        j.post(u"111110200"_s, {}, d, 11, 0, { .ie = 33, .conta = u"001"_s });
        j.post(u"111110200"_s, {}, QDate(2019, 4, 1), 22, 0, { .conta = u"001"_s });
        j.post(
            u"111110601"_s, {}, d, 50, 0, { .vingrupo = u"210"_s, .vincodigo = u"005"_s, .conta = u"002"_s });
        j.post(u"111110200"_s, {}, d, 70, 0, { .conta = u"003"_s }); // no earmark anywhere
        j.post(u"111110200"_s, {}, d, 80, 0, { .conta = u"004"_s }); // 200/003: not among banks
        // Line 3, a unit without a company row.
        j.post(u"111115002"_s, {}, d, 10, 0,
            { .vingrupo = u"230"_s, .vincodigo = u"001"_s, .ug = 9, .conta = u"006"_s });
        // Part B: opening below IE 2, movement from 2.
        const Posting ano {
            .fongrupo = u"01"_s, .vingrupo = u"200"_s, .vincodigo = u"001"_s, .ie = 1, .conta = u"001"_s
        };
        // Credits show as positive in part B: 500 opening, 200 in at IE 2 and 50 out at IE 5,
        // closing at 650 typed D.
        j.post(u"821110100"_s, {}, d, 0, 500, ano);
        Posting movimento = ano;
        movimento.ie = 2;
        j.post(u"821110100"_s, {}, d, 0, 200, movimento);
        movimento.ie = 5;
        j.post(u"821110100"_s, {}, d, 50, 0, movimento);
        // Line 7 reads as line 6: a credit balance left from earlier years is positive and its
        // credits add to it (300 + 100 available at the end, not -300 + 100).
        Posting anterior = ano;
        anterior.fongrupo = u"91"_s;
        // Source 91 at IE 1 is the earlier-years opening of 300; the IE 5 credit of 100 is its
        // entry.
        j.post(u"821110200"_s, {}, d, 0, 300, anterior);
        anterior.ie = 5;
        j.post(u"821110200"_s, {}, d, 0, 100, anterior);
        j.post(u"821110100"_s, {}, d, 0, 999, anterior); // source of an earlier year: not line 6
    }

    // Releases the module built in initTestCase after the last data row.
    void cleanupTestCase() { m_db.reset(); }

    void balancesPerAccountAndSource_data()
    {
        // At divisor 1000 the bank opening of 1005 becomes 1.005 and shows as 1.01. The cash
        // opening of 3 becomes 0.003 and shows as 0.00, which turns TIPO to C while TIPOANT stays
        // D.
        QTest::addColumn<int>("divisor");
        QTest::addColumn<QStringList>("expected");

        // With divisor 1 every amount appears as posted, to two decimals.
        QTest::newRow("R$1")
            << 1
            << QStringList {
                   u"1|1|1|D|PREFEITURA||DISPONIBILIDADES|CAIXA|200|002|007||||3.00|0.00|0.00|3.00|D|D"_s,
                   u"1|1|1|D|PREFEITURA||DISPONIBILIDADES|CAIXA|200|003|004||||0.00|25.00|0.00|25.00|C|D"_s,
                   u"1|1|1|D|PREFEITURA||DISPONIBILIDADES|CAIXA|220|001|005||||0.00|40.00|40.00|0.00|C|C"_s,
                   u"1|2|1|D|PREFEITURA||DISPONIBILIDADES|BANCOS|200|001|001|001|1234|CONTA EDUC|1005.00|300.00|100.00|1205.00|D|D"_s,
                   u"1|2|1|D|PREFEITURA||DISPONIBILIDADES|BANCOS|210|005|002||||0.00|50.00|0.00|50.00|C|D"_s,
                   u"2|6|1|D|PREFEITURA|01|DO EXERCÍCIO||200|001|001|001|1234|CONTA EDUC|500.00|200.00|50.00|650.00|D|D"_s,
                   u"2|7|1|D|PREFEITURA|91|DE EXERCÍCIOS ANTERIORES||200|001|001|001|1234|CONTA EDUC|300.00|100.00|0.00|400.00|D|D"_s,
                   u"1|3|9||||APLICAÇÕES FINANCEIRAS|POUPANÇA|230|001|006||||0.00|10.00|0.00|10.00|C|D"_s,
               };
        // The opening type follows the undivided sum; the closing one the rounded balance.
        QTest::newRow("R$1000")
            << 1000
            << QStringList {
                   u"1|1|1|D|PREFEITURA||DISPONIBILIDADES|CAIXA|200|002|007||||0.00|0.00|0.00|0.00|D|C"_s,
                   u"1|1|1|D|PREFEITURA||DISPONIBILIDADES|CAIXA|200|003|004||||0.00|0.03|0.00|0.03|C|D"_s,
                   u"1|1|1|D|PREFEITURA||DISPONIBILIDADES|CAIXA|220|001|005||||0.00|0.04|0.04|0.00|C|C"_s,
                   u"1|2|1|D|PREFEITURA||DISPONIBILIDADES|BANCOS|200|001|001|001|1234|CONTA EDUC|1.01|0.30|0.10|1.21|D|D"_s,
                   u"1|2|1|D|PREFEITURA||DISPONIBILIDADES|BANCOS|210|005|002||||0.00|0.05|0.00|0.05|C|D"_s,
                   u"2|6|1|D|PREFEITURA|01|DO EXERCÍCIO||200|001|001|001|1234|CONTA EDUC|0.50|0.20|0.05|0.65|D|D"_s,
                   u"2|7|1|D|PREFEITURA|91|DE EXERCÍCIOS ANTERIORES||200|001|001|001|1234|CONTA EDUC|0.30|0.10|0.00|0.40|D|D"_s,
                   u"1|3|9||||APLICAÇÕES FINANCEIRAS|POUPANÇA|230|001|006||||0.00|0.01|0.00|0.01|C|D"_s,
               };
    }

    void balancesPerAccountAndSource()
    {
        QFETCH(int, divisor);
        QFETCH(QStringList, expected);
        QCOMPARE(compute(divisor), expected);
    }
};

QTEST_GUILESS_MAIN(TestQuadro4)
#include "tst_quadro4.moc"
