#include "ApoioTesteQuadros.h"
#include "TdmBase.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate kData(2019, 3, 15);

Posting codigo(const QString &fongrupo, const QString &vingrupo, const QString &vincodigo, int ie = 5)
{
    return { .fongrupo = fongrupo, .vingrupo = vingrupo, .vincodigo = vincodigo, .ie = ie };
}

Posting despesa(const QString &fongrupo, const QString &vingrupo, const QString &vincodigo)
{
    return { .fongrupo = fongrupo,
        .vingrupo = vingrupo,
        .vincodigo = vincodigo,
        .cdcatec = u"3.3.90.30.01"_s,
        .cdfuncao = u"12"_s,
        .cdsubfuncao = u"361"_s };
}

void diario(JournalFixture &d)
{
    // Collected (Quadro 2's line 1): two revenue codes of one key make two lines.
    d.post(u"621200000"_s, u"17180611"_s, kData, 0, 500, codigo(u"02"_s, u"220"_s, u"001"_s));
    d.post(u"621200000"_s, u"17180612"_s, kData, 0, 300, codigo(u"02"_s, u"220"_s, u"001"_s));
    // Balance of earlier years (Quadro 4's line 7, sources 9x), code 000 included.
    d.post(u"821110200"_s, {}, QDate(2019, 1, 2), 0, 1000, codigo(u"92"_s, u"220"_s, u"001"_s, 1));
    d.post(u"821110200"_s, {}, QDate(2019, 1, 2), 250, 0, codigo(u"92"_s, u"220"_s, u"000"_s, 1));
    // Execution (Quadro 3): a key without revenue; code 000 left out.
    d.post(u"622130400"_s, {}, kData, 0, 200, despesa(u"02"_s, u"220"_s, u"001"_s));
    d.post(u"622130400"_s, {}, kData, 0, 150, despesa(u"05"_s, u"230"_s, u"002"_s));
    d.post(u"622130400"_s, {}, kData, 0, 999, despesa(u"02"_s, u"220"_s, u"000"_s));
    // Available: a bank account (Quadro 4's part A, no source group) and funds of the year
    // (part B, line 6); code 000 left out.
    Posting banco = codigo({}, u"220"_s, u"001"_s);
    banco.conta = u"C1"_s;
    d.post(u"111110200"_s, {}, kData, 700, 0, banco);
    banco.vincodigo = u"000"_s;
    d.post(u"111110200"_s, {}, kData, 50, 0, banco);
    d.post(u"821110100"_s, {}, kData, 0, 400, codigo(u"02"_s, u"220"_s, u"001"_s));
}

} // namespace

class TestQuadro7 : public QObject {
    Q_OBJECT

private slots:
    void linhasPorFonteECodigo();
};

void TestQuadro7::linhasPorFonteECodigo()
{
    BaseDeTeste base;
    diario(base.diario);

    TdmBase modulo(*DefinicaoQuadro::find(u"7"_s), base.tdm);
    for (int vez = 0; vez < 2; ++vez) { // a second print starts from an emptied dataset
        QVERIFY2(modulo.imprime(periodo2019(QDate(2019, 3, 31))), qPrintable(modulo.MsgErro));

        struct Linha {
            QString fongrupo, vingrupo, vincodigo;
            double arrecadado, saldoAnt, empenhado, disponivel, somaF, somaH;
        };
        // In the report's order: source group, application group, application code (empty first).
        const Linha esperado[] = {
            { {}, u"220"_s, u"001"_s, 0, 0, 0, 700, 0, 0 },
            { u"02"_s, u"220"_s, u"001"_s, 500, 0, 200, 400, 500, 300 },
            { u"02"_s, u"220"_s, u"001"_s, 300, 0, 0, 0, 300, 300 },
            { u"05"_s, u"230"_s, u"002"_s, 0, 0, 150, 0, 0, -150 },
            // Earlier years: money left (a credit balance) adds to the resources, money spent
            // beyond them (a debit balance) takes from them; code 000 has no availability.
            { u"92"_s, u"220"_s, u"000"_s, 0, -250, 0, 0, -250, -250 },
            { u"92"_s, u"220"_s, u"001"_s, 0, 1000, 0, 1000, 1000, 1000 },
        };
        ClientDataSet &q7 = modulo.dataSet(u"cdsQ7"_s);
        QCOMPARE(q7.recordCount(), int(std::size(esperado)));
        q7.first();
        for (const Linha &l : esperado) {
            QCOMPARE(q7.asString(u"FONGRUPO"_s), l.fongrupo);
            QCOMPARE(q7.asString(u"VINGRUPO"_s), l.vingrupo);
            QCOMPARE(q7.asString(u"VINCODIGO"_s), l.vincodigo);
            QCOMPARE(q7.asString(u"TITULO"_s), u"APLICAÇÃO"_s);
            QCOMPARE(q7.asFloat(u"ARRECADADO"_s), l.arrecadado);
            QCOMPARE(q7.asFloat(u"SALDO_ANT"_s), l.saldoAnt);
            QCOMPARE(q7.asFloat(u"EMPENHADO"_s), l.empenhado);
            QCOMPARE(q7.asFloat(u"PAGO"_s), l.empenhado);
            QCOMPARE(q7.asFloat(u"DISPONIVEL"_s), l.disponivel);
            QCOMPARE(q7.asFloat(u"SOMAF"_s), l.somaF);
            QCOMPARE(q7.asFloat(u"SOMAH"_s), l.somaH);
            QCOMPARE(q7.asFloat(u"SOMAL"_s), l.somaH);
            q7.next();
        }
    }
}

QTEST_GUILESS_MAIN(TestQuadro7)
#include "tst_q7_vinculados.moc"
