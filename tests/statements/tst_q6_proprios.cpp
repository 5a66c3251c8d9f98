/*
 * Checks the own-resources report. Section A lists Quadro 1's tax and transfer lines and returns
 * their totals, section B takes 25 % of those totals, and section C sets expenses, investment
 * gains and FUNDEB retained but not applied against them. A's result is passed to both B and C, so
 * A runs first. The data rows vary the FUNDEB received and spent, which moves the amount retained
 * but not applied.
 */
#include "ApoioTesteQuadros.h"
#include "GeradoresQuadros.h"
#include "QuadroTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate kData(2019, 3, 15);

// Builds an own-source (01) posting with code 001 under the given application group.
Posting ganho(const QString &vingrupo)
{
    return { .fongrupo = u"01"_s, .vingrupo = vingrupo, .vincodigo = u"001"_s };
}

void diario(JournalFixture &d, double fundebRecebido, double despesaFundeb)
{
    // Quadro 1: own taxes, federal and state transfers, retentions.
    d.post(u"521110000"_s, u"11130311"_s, kData, 12000, 0);
    d.post(u"621200000"_s, u"11130311"_s, kData, 0, 10000);
    d.post(u"621200000"_s, u"17180121"_s, kData, 0, 4000);
    d.post(u"621200000"_s, u"17280111"_s, kData, 0, 6000);
    // The 800 retained, which the data rows weigh against the FUNDEB received. It shows as -800 in
    // section A.
    d.post(u"621310100"_s, u"17180121"_s, kData, 800, 0);

    // Quadro 3, own sources.
    // Sub-function 367 under code 200: budget of infant, execution of fundamental education.
    d.post(u"522110100"_s, {}, kData, 1000, 0, despesa(u"01"_s, u"200"_s, u"3.3.90.30.01"_s, u"367"_s));
    // Row 1 executes 600 + 1500 = 2100 against a budget of 2000. Row 2 has this 1000 as its budget
    // and executes the 400 of sub-function 365.
    d.post(u"622130400"_s, {}, kData, 0, 600, despesa(u"01"_s, u"200"_s, u"3.3.90.30.01"_s, u"367"_s));
    d.post(u"522110100"_s, {}, kData, 2000, 0, despesa(u"01"_s, u"220"_s, u"3.1.90.11.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 1500, despesa(u"01"_s, u"220"_s, u"3.1.90.11.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 400, despesa(u"01"_s, u"210"_s, u"3.3.90.39.01"_s, u"365"_s));
    // Retirement is no education expense.
    d.post(u"622130400"_s, {}, kData, 0, 100, despesa(u"01"_s, u"220"_s, u"3.1.90.01.01"_s, u"361"_s));

    // Quadro 2, financial-investment gains of own sources: 211 infant, 221 fundamental,
    // 212 neither.
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 30, ganho(u"211"_s));
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 20, ganho(u"221"_s));
    // The 99 under 212 reaches neither row 10 nor row 20.
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 99, ganho(u"212"_s));

    // FUNDEB received (Quadro 2's line 3) and spent (Quadro 3, source 02).
    d.post(u"621200000"_s, u"17580111"_s, kData, 0, fundebRecebido,
        { .fongrupo = u"02"_s, .vingrupo = u"261"_s, .vincodigo = u"001"_s });
    d.post(
        u"622130400"_s, {}, kData, 0, despesaFundeb, despesa(u"02"_s, u"261"_s, u"3.1.90.11.01"_s, u"361"_s));
}

QString ordem(int n)
{
    return u" (ORDEM = "_s + QString::number(n) + u")"_s;
}

} // namespace

class TestQuadro6 : public QObject {
    Q_OBJECT

private slots:
    void aplicacaoDosRecursosProprios_data();
    void aplicacaoDosRecursosProprios();
};

void TestQuadro6::aplicacaoDosRecursosProprios_data()
{
    QTest::addColumn<double>("fundebRecebido");
    QTest::addColumn<double>("despesaFundeb");
    // The expected value is the base less the FUNDEB spent: 800 - 300 = 500 for the gain row and
    // 700 - 300 = 400 for the loss row.
    QTest::addColumn<double>("retidoNaoAplicado");

    // Gain (1000 received, 800 retained): the base is what was retained.
    QTest::newRow("ganho") << 1000.0 << 300.0 << 500.0;
    // Loss (700 received, 800 retained): the base is what was received.
    QTest::newRow("perda") << 700.0 << 300.0 << 400.0;
    // A base of 800 less 900 spent would give -100, but the amount not applied stops at zero.
    QTest::newRow("despesa acima da base") << 1000.0 << 900.0 << 0.0;
}

void TestQuadro6::aplicacaoDosRecursosProprios()
{
    QFETCH(double, fundebRecebido);
    QFETCH(double, despesaFundeb);
    QFETCH(double, retidoNaoAplicado);

    BaseDeTeste base;
    diario(base.diario, fundebRecebido, despesaFundeb);
    CalculoTeste calculo(base.tdm, periodo2019());

    ClientDataSet a, b, c;
    const TEnsinoQ6::ReceitasImpostos receitas = TEnsinoQ6::GeraQuadroA(calculo.ctx, a);
    TEnsinoQ6::GeraQuadroB(b, receitas);
    TEnsinoQ6::GeraQuadroC(calculo.ctx, c, receitas);

    // Section A keeps Quadro 1's signs; the retention stays out of the revenue totals.
    const QList<QList<double>> esperadoA { { 1, 12000, 10000 }, { 2, 0, 4000 }, { 2, 0, 6000 },
        { 2, 0, -800 } };
    QCOMPARE(a.recordCount(), esperadoA.size());
    confereOrdemEValores(a, esperadoA);
    if (QTest::currentTestFailed())
        return;
    // The collected total is 10000 + 4000 + 6000; the -800 retention is not subtracted.
    QCOMPARE(receitas.arrecadada, 20000.0);
    // Section B is 25 % of the totals: 12000 × 0.25 = 3000 forecast and 20000 × 0.25 = 5000
    // collected.
    QCOMPARE(numeroEm(b, ordem(1), u"VALOR1"_s), 3000.0);
    QCOMPARE(numeroEm(b, ordem(1), u"VALOR2"_s), 5000.0);

    // Section C keeps the order in which rows are appended, not numeric order.
    const QList<int> ordens { 2, 1, 3, 20, 10, 25, 31, 30, 32 };
    QCOMPARE(c.recordCount(), ordens.size());
    c.first();
    for (int n : ordens) {
        QCOMPARE(c.asInteger(u"ORDEM"_s), n);
        c.next();
    }

    struct Linha {
        int ordem;
        QVariant dotacao;
        double executado;
    };
    // Rows 30 to 32 are rows 1 to 3 less the gains or the amount not applied, e.g. 2100 - 20 =
    // 2080.
    const Linha esperadoC[] = {
        { 2, 1000.0, 400 },
        { 1, 2000.0, 2100 },
        { 3, 0.0, 800 },
        { 20, {}, 30 },
        { 10, {}, 20 },
        { 25, {}, retidoNaoAplicado },
        { 31, {}, 400 - 30 },
        { 30, {}, 2100 - 20 },
        { 32, {}, 800 - retidoNaoAplicado },
    };
    for (const Linha &l : esperadoC) {
        const QByteArray onde = "ORDEM " + QByteArray::number(l.ordem);
        QVERIFY2(valorEm(c, ordem(l.ordem), u"DOTACAO"_s) == l.dotacao, onde.constData());
        for (const QString &campo : { u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s }) {
            // qFuzzyCompare cannot compare against zero, so both sides are shifted by 1.
            QVERIFY2(
                qFuzzyCompare(1 + numeroEm(c, ordem(l.ordem), campo), 1 + l.executado), onde.constData());
            // Shares of the collected revenue (20000).
            const double per = numeroEm(c, ordem(l.ordem), campo + u"_PER"_s);
            // A share is executado / 20000 × 100, i.e. executado / 200; the 0.006 margin absorbs
            // rounding to two decimals.
            QVERIFY2(qAbs(per - l.executado / 200) < 0.006, onde.constData());
        }
    }
    QCOMPARE(numeroEm(c, ordem(2), u"DOTACAO_PER"_s), 8.33); // 1000 of a forecast of 12000
    // Gain rows carry no budget, so they have no budget percentage.
    QVERIFY(valorEm(c, ordem(20), u"DOTACAO_PER"_s).isNull());
}

QTEST_GUILESS_MAIN(TestQuadro6)
#include "tst_q6_proprios.moc"
