/*
 * Checks the FUNDEF report's three sections, built from one journal of earlier-year balances,
 * investment yield and function-12 expenses. Section A returns the total to apply, which section B
 * uses for its percentages. That total and B's result then feed section C, so the three generators
 * must run in that order. Each data row varies whether the resources are posted and the divisor
 * that scales every amount.
 */
#include "ApoioTesteQuadros.h"
#include "GeradoresQuadros.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate kData(2019, 3, 15);

// Builds a posting with application code 001 under function 12. The ie value decides whether a
// January posting counts as balance of earlier years.
Posting saldo(int ie, const QString &vingrupo = u"251"_s)
{
    return { .vingrupo = vingrupo, .vincodigo = u"001"_s, .ie = ie, .cdfuncao = u"12"_s };
}

void recursos(JournalFixture &d)
{
    // This is the only posting that reaches row 1 of section A: 5000, dated in January with ie 1.
    d.post(u"892110000"_s, {}, QDate(2019, 1, 2), 5000, 0, saldo(1));
    // Past 31 January, or a movement entry: not part of the balance of earlier years.
    d.post(u"892110000"_s, {}, QDate(2019, 2, 1), 777, 0, saldo(1));
    d.post(u"892110000"_s, {}, QDate(2019, 1, 20), 555, 0, saldo(5));
    // Investment yield: only application code 253 is FUNDEF's.
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 120.55,
        { .fongrupo = u"02"_s, .vingrupo = u"253"_s, .vincodigo = u"001"_s });
    // The same revenue under code 220, so its 99 stays out of row 2 and row 2 holds just 120.55.
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 99,
        { .fongrupo = u"02"_s, .vingrupo = u"220"_s, .vincodigo = u"001"_s });
}

void despesas(JournalFixture &d)
{
    // A budget of 2000, which row 1's DOTACAO_PER divides by the total to apply: 2000 / 5120.55 =
    // 39.06 %.
    d.post(u"522110100"_s, {}, kData, 2000, 0, despesa(u"02"_s, u"252"_s, u"3.1.90.11.01"_s, u"361"_s));
    // Committed 1000 under code 252; with the 300 and 200 below, it makes row 1's 1500.
    d.post(u"622130400"_s, {}, kData, 0, 1000, despesa(u"02"_s, u"252"_s, u"3.1.90.11.01"_s, u"361"_s));
    // Code 251 of source 01: in the committed total, in no deduction.
    d.post(u"622130400"_s, {}, kData, 0, 300, despesa(u"01"_s, u"251"_s, u"3.1.90.01.01"_s, u"361"_s));
    // A pension under code 250 of any source and sub-function lowers the other expenses.
    d.post(u"622130400"_s, {}, kData, 0, 200, despesa(u"01"_s, u"250"_s, u"3.1.90.03.01"_s, u"122"_s));
}

// Builds the parenthesised row condition that numeroEm and valorEm are given to pick a row by
// ORDEM.
QString ordem(int n)
{
    return u"(ORDEM = "_s + QString::number(n) + u")"_s;
}

} // namespace

class TestQuadro51 : public QObject {
    Q_OBJECT

private slots:
    void aplicacaoESaldoPendente_data();
    void aplicacaoESaldoPendente();
};

void TestQuadro51::aplicacaoESaldoPendente_data()
{
    QTest::addColumn<bool>("comRecursos");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<double>("saldoAnterior");
    QTest::addColumn<double>("rendimento");
    QTest::addColumn<double>("totalAplicar");
    QTest::addColumn<QList<double>>("empenhadoLiquido"); // rows 30, 31, 32
    QTest::addColumn<QVariant>("percentual30");
    QTest::addColumn<QVariant>("percentualDotacao1");
    QTest::addColumn<double>("pendente");

    // Row 30 nets to 1300 (1500 less the 200 pension), so its share is 1300 / 5120.55 = 25.39 %
    // and the pending balance is 5120.55 - 1300 = 3820.55.
    QTest::newRow("R$1") << true << 1 << 5000.0 << 120.55 << 5120.55 << QList<double> { 1300, 1000, 1000 }
                         << QVariant(25.39) << QVariant(39.06) << 3820.55;
    // Every amount is divided by 1000 and kept to cents: 120.55 becomes 0.12 and the total 5.12,
    // so pending is 5.12 - 1.3 = 3.82. The percentages stay as they were.
    QTest::newRow("R$1000") << true << 1000 << 5.0 << 0.12 << 5.12 << QList<double> { 1.3, 1.0, 1.0 }
                            << QVariant(25.39) << QVariant(39.06) << 3.82;
    // With nothing to apply, the percentages stay null instead of dividing by zero, and the
    // pending balance falls to minus row 30's 1300.
    QTest::newRow("nada a aplicar") << false << 1 << 0.0 << 0.0 << 0.0 << QList<double> { 1300, 1000, 1000 }
                                    << QVariant() << QVariant() << -1300.0;
}

void TestQuadro51::aplicacaoESaldoPendente()
{
    QFETCH(bool, comRecursos);
    QFETCH(int, divisor);
    QFETCH(double, saldoAnterior);
    QFETCH(double, rendimento);
    QFETCH(double, totalAplicar);
    QFETCH(QList<double>, empenhadoLiquido);
    QFETCH(QVariant, percentual30);
    QFETCH(QVariant, percentualDotacao1);
    QFETCH(double, pendente);

    BaseDeTeste base;
    if (comRecursos)
        recursos(base.diario);
    despesas(base.diario);
    CalculoTeste calculo(base.tdm, periodo2019(QDate(2019, 6, 30), divisor));

    ClientDataSet a, b, c;
    TEnsinoQ51::TotaisFundef totais;
    // Order matters: B takes A's total to compute its percentages, and C reads both totals.
    totais.totalAplicar = TEnsinoQ51::GeraQuadroA(calculo.ctx, a);
    totais.despesaLiquidaEmpenhada = TEnsinoQ51::GeraQuadroB(calculo.ctx, b, totais.totalAplicar);
    TEnsinoQ51::GeraQuadroC(c, totais);

    QCOMPARE(numeroEm(a, ordem(1), u"VALOR"_s), saldoAnterior);
    QCOMPARE(numeroEm(a, ordem(2), u"VALOR"_s), rendimento);
    QCOMPARE(numeroEm(a, ordem(3), u"VALOR"_s), totalAplicar);

    // Section B must hold exactly these rows, in this order.
    const QList<int> ordens { 1, 2, 3, 10, 11, 20, 21, 30, 31, 32 };
    QCOMPARE(b.recordCount(), ordens.size());
    b.first();
    for (int n : ordens) {
        QCOMPARE(b.asInteger(u"ORDEM"_s), n);
        b.next();
    }
    // Scale factor for the amounts that are not given as data columns, e.g. 1500 * u is 1.5 when
    // the divisor is 1000.
    const double u = 1.0 / divisor;
    QCOMPARE(numeroEm(b, ordem(1), u"EMPENHADO"_s), 1500 * u);
    QCOMPARE(numeroEm(b, ordem(3), u"EMPENHADO"_s), 1200 * u);
    QCOMPARE(numeroEm(b, ordem(10), u"EMPENHADO"_s), 0.0);
    QCOMPARE(numeroEm(b, ordem(21), u"EMPENHADO"_s), 200 * u);
    QCOMPARE(numeroEm(b, ordem(30), u"EMPENHADO"_s), empenhadoLiquido[0]);
    QCOMPARE(numeroEm(b, ordem(31), u"EMPENHADO"_s), empenhadoLiquido[1]);
    QCOMPARE(numeroEm(b, ordem(32), u"PAGO"_s), empenhadoLiquido[2]);
    QCOMPARE(valorEm(b, ordem(30), u"EMPENHADO_PER"_s), percentual30);
    QCOMPARE(valorEm(b, ordem(1), u"DOTACAO_PER"_s), percentualDotacao1);
    // Row 10 carries no budget, so DOTACAO and its percentage are null rather than zero.
    QVERIFY(valorEm(b, ordem(10), u"DOTACAO"_s).isNull());
    QVERIFY(valorEm(b, ordem(10), u"DOTACAO_PER"_s).isNull());

    // Section C is a single row: the total to apply less row 30's net committed amount.
    QCOMPARE(c.recordCount(), 1);
    QCOMPARE(numeroEm(c, ordem(1), u"VALOR"_s), pendente);
}

QTEST_GUILESS_MAIN(TestQuadro51)
#include "tst_q51_fundef.moc"
