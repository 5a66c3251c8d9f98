/*
 * Checks the FUNDEB report's three sections: revenue and its 60 % share in section A, what was
 * received against what was retained in section B, and function-12 expenses in section C. Section
 * A returns the revenue totals that section C divides by, so C has percentages only when it is
 * handed A's result. Section B reads the journal alone. The data rows vary the retention,
 * including one recorded on the credit side, to cover gain, tie and loss.
 */
#include "ApoioTesteQuadros.h"
#include "GeradoresQuadros.h"
#include "QuadroTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate kData(2019, 3, 15);

// Builds a posting under source group 02 and code 001, with application 261 unless another is
// given.
Posting fundeb(const QString &vingrupo = u"261"_s)
{
    return { .fongrupo = u"02"_s, .vingrupo = vingrupo, .vincodigo = u"001"_s };
}

// A FUNDEB expense.
Posting despesa(const QString &catec, const QString &vingrupo, const QString &subfuncao)
{
    // The leading :: reaches the four-argument helper outside this namespace instead of calling
    // this overload again.
    return ::despesa(u"02"_s, vingrupo, catec, subfuncao);
}

// FUNDEB revenue (Quadro 2's lines 3 and 4) and retentions (Quadro 1's line 63).
void receitas(JournalFixture &d, double retencao)
{
    // Forecast 1200 and collected 1000: section A's row 1, and the 1000 received in section B's
    // row 2.
    d.post(u"521110000"_s, u"17580111"_s, kData, 1200, 0, fundeb());
    d.post(u"621200000"_s, u"17580111"_s, kData, 0, 1000, fundeb());
    // Row 2 has a forecast of 40 and collects 37.50; with row 1 this makes row 4's 1240 and
    // 1037.5.
    d.post(u"521110000"_s, u"13210011"_s, kData, 40, 0, fundeb());
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 37.50, fundeb());
    d.post(u"521120101"_s, u"17180121"_s, kData, 0, 900);
    // A retention is a debit: Quadro 1 gives it a negative sign. A negative amount stands for
    // one recorded the other way round.
    if (retencao >= 0)
        d.post(u"621310100"_s, u"17180121"_s, kData, retencao, 0);
    else
        d.post(u"621310100"_s, u"17180121"_s, kData, 0, -retencao);
}

// Expenses of function 12 read by section C.
void despesas(JournalFixture &d)
{
    // A budget of 900: section C's DOTACAO on its first rows, divided by the forecast 1240 to give
    // 72.58 %.
    d.post(u"522110100"_s, {}, kData, 900, 0, despesa(u"3.1.90.11.01"_s, u"261"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 500, despesa(u"3.1.90.11.01"_s, u"261"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 100, despesa(u"3.1.90.01.01"_s, u"261"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 50, despesa(u"3.1.90.05.01"_s, u"261"_s, u"361"_s));
    // Pensions of the other expenses under an atypical sub-function.
    d.post(u"622130400"_s, {}, kData, 0, 70, despesa(u"3.1.90.03.01"_s, u"262"_s, u"122"_s));
}

// Builds the row condition, here without parentheses.
QString ordem(int n)
{
    return u"ORDEM = "_s + QString::number(n);
}

} // namespace

class TestQuadro5 : public QObject {
    Q_OBJECT

private slots:
    void secoesNaOrdemDoRelatorio();
    void secaoCSemSecaoAFicaSemPercentuais();
    void resultadoDoFundeb_data();
    void resultadoDoFundeb();
};

void TestQuadro5::secoesNaOrdemDoRelatorio()
{
    BaseDeTeste base;
    receitas(base.diario, 800);
    despesas(base.diario);
    CalculoTeste calculo(base.tdm, periodo2019());

    ClientDataSet a, b, c;
    const TEnsinoQ5::ReceitasFundeb receitasA = TEnsinoQ5::GeraQuadroA(calculo.ctx, a);
    TEnsinoQ5::GeraQuadroB(calculo.ctx, b);
    TEnsinoQ5::GeraQuadroC(calculo.ctx, c, receitasA);

    // Section A: no row 3; row 4 the total and row 5 its 60 %.
    QCOMPARE(a.recordCount(), 4);
    // Row 5 is 60 % of row 4: 1240 × 0.6 = 744 and 1037.5 × 0.6 = 622.5.
    const QList<QList<double>> esperadoA { { 1, 1200, 1000 }, { 2, 40, 37.5 }, { 4, 1240, 1037.5 },
        { 5, 744, 622.5 } };
    confereOrdemEValores(a, esperadoA);
    // Stops here when section A's rows differ, so the checks below don't run against mismatched
    // rows.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(receitasA.arrecadada, 1037.5);

    // Section B: retentions as positive amounts, the difference with its sign.
    QCOMPARE(numeroEm(b, ordem(1), u"VALOR1"_s), 900.0);
    QCOMPARE(numeroEm(b, ordem(1), u"VALOR2"_s), 800.0);
    QCOMPARE(numeroEm(b, ordem(2), u"VALOR1"_s), 1000.0);
    QCOMPARE(numeroEm(b, ordem(3), u"VALOR2"_s), 200.0);
    // Row 3 holds only the difference; its VALOR1 stays null.
    QVERIFY(valorEm(b, ordem(3), u"VALOR1"_s).isNull());

    // Section C, in the order the rows are appended.
    const QList<int> ordens { 1, 2, 3, 10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42 };
    QCOMPARE(c.recordCount(), ordens.size());
    c.first();
    for (int n : ordens) {
        QCOMPARE(c.asInteger(u"ORDEM"_s), n);
        QCOMPARE(c.asInteger(u"QUADRO"_s), 5);
        c.next();
    }
    struct Esperado {
        int ordem;
        double empenhado;
        QVariant empenhadoPer;
    };
    // 650 = teacher pay 500 + retirement 100 + other inactive 50. Row 21 takes the pension of
    // sub-function 122; rows 12 and 22 are not deducted from the net rows.
    const Esperado esperadoC[] = { { 1, 650, 62.65 }, { 2, 650, 62.65 }, { 3, 0, 0.0 }, { 10, 100, 9.64 },
        { 11, 0, 0.0 }, { 12, 50, 4.82 }, { 20, 0, 0.0 }, { 21, 70, 6.75 }, { 22, 0, 0.0 },
        { 30, 480, 46.27 }, { 31, 550, 53.01 }, { 32, -70, -6.75 }, { 40, 480, 46.27 }, { 41, 550, 53.01 },
        { 42, -70, -6.75 } };
    // Committed percentages divide by collected revenue: 650 / 1037.5 = 62.65 %, and row 30's 480
    // (650 less 100 and 70) gives 46.27 %.
    for (const Esperado &e : esperadoC) {
        QCOMPARE(numeroEm(c, ordem(e.ordem), u"EMPENHADO"_s), e.empenhado);
        QCOMPARE(numeroEm(c, ordem(e.ordem), u"PAGO"_s), e.empenhado);
        QCOMPARE(valorEm(c, ordem(e.ordem), u"EMPENHADO_PER"_s).toDouble(), e.empenhadoPer.toDouble());
        // Only rows 1 to 3 carry a budget; the other rows leave DOTACAO and its percentage null.
        if (e.ordem > 3) {
            QVERIFY(valorEm(c, ordem(e.ordem), u"DOTACAO"_s).isNull());
            QVERIFY(valorEm(c, ordem(e.ordem), u"DOTACAO_PER"_s).isNull());
        }
    }
    QCOMPARE(numeroEm(c, ordem(2), u"DOTACAO"_s), 900.0);
    QCOMPARE(numeroEm(c, ordem(2), u"DOTACAO_PER"_s), 72.58); // 900 / 1240
    // Row 3 has a budget column with nothing budgeted, so it reads zero rather than null.
    QCOMPARE(numeroEm(c, ordem(3), u"DOTACAO"_s), 0.0);
}

void TestQuadro5::secaoCSemSecaoAFicaSemPercentuais()
{
    BaseDeTeste base;
    receitas(base.diario, 800);
    despesas(base.diario);
    CalculoTeste calculo(base.tdm, periodo2019());

    // Without revenue totals the amounts stand and every percentage stays empty.
    ClientDataSet c;
    // An empty ReceitasFundeb gives section C nothing to divide by.
    TEnsinoQ5::GeraQuadroC(calculo.ctx, c, {});
    QCOMPARE(numeroEm(c, ordem(1), u"EMPENHADO"_s), 650.0);
    QCOMPARE(numeroEm(c, ordem(1), u"DOTACAO"_s), 900.0);
    for (const QString &campo : { u"DOTACAO_PER"_s, u"EMPENHADO_PER"_s, u"LIQUIDADO_PER"_s, u"PAGO_PER"_s })
        QVERIFY2(valorEm(c, ordem(1), campo).isNull(), qPrintable(campo));
    QVERIFY(valorEm(c, ordem(30), u"EMPENHADO_PER"_s).isNull());

    // With section A's totals, the same section C divides by them.
    ClientDataSet a, c2;
    TEnsinoQ5::GeraQuadroC(calculo.ctx, c2, TEnsinoQ5::GeraQuadroA(calculo.ctx, a));
    QCOMPARE(numeroEm(c2, ordem(1), u"EMPENHADO_PER"_s), 62.65);
}

void TestQuadro5::resultadoDoFundeb_data()
{
    QTest::addColumn<double>("retencao");
    QTest::addColumn<double>("retido");
    QTest::addColumn<double>("diferenca");
    QTest::addColumn<QString>("legenda");

    QTest::newRow("ganho") << 800.0 << 800.0 << 200.0 << u"Recebido - Retido: (GANHO)"_s;
    // A zero difference is labelled a loss; only a positive one counts as a gain.
    QTest::newRow("empate e perda") << 1000.0 << 1000.0 << 0.0 << u"Recebido - Retido: (PERDA)"_s;
    QTest::newRow("perda") << 1200.0 << 1200.0 << -200.0 << u"Recebido - Retido: (PERDA)"_s;
    // A retention on the credit side still shows 800 retained, but it counts with the opposite
    // sign: 1000 - (-800) = 1800.
    QTest::newRow("retencao com sinal trocado")
        << -800.0 << 800.0 << 1800.0 << u"Recebido - Retido: (GANHO)"_s;
}

void TestQuadro5::resultadoDoFundeb()
{
    QFETCH(double, retencao);
    QFETCH(double, retido);
    QFETCH(double, diferenca);
    QFETCH(QString, legenda);

    BaseDeTeste base;
    receitas(base.diario, retencao);
    // No expenses are posted, because section B reads only revenue and retentions.
    CalculoTeste calculo(base.tdm, periodo2019());
    ClientDataSet b;
    TEnsinoQ5::GeraQuadroB(calculo.ctx, b);

    QCOMPARE(numeroEm(b, ordem(1), u"VALOR2"_s), retido);
    QCOMPARE(numeroEm(b, ordem(2), u"VALOR2"_s), retido);
    QCOMPARE(numeroEm(b, ordem(3), u"VALOR2"_s), diferenca);
    QCOMPARE(valorEm(b, ordem(3), u"COLUNA2"_s).toString(), legenda);
}

QTEST_GUILESS_MAIN(TestQuadro5)
#include "tst_q5_fundeb.moc"
