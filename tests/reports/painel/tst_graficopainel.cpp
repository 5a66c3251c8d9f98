/*
 * Checks GraficoPainel's chart descriptions against panels built by painelDeTeste, with no drawing
 * involved. One test covers the axis scale helper through a table of rows. Another checks the four
 * charts a full panel gives: one percentage chart per legal minimum, plus one revenue chart in
 * reais. The remaining tests cover partial-month marking and a month below zero. Each test builds
 * its own panel, so tests share no state, and QTEST_APPLESS_MAIN runs them without an application
 * object.
 */
#include "GraficoPainel.h"
#include "PainelDeTeste.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The charts' description, without drawing: what the window and the page both draw from.
class TestGraficoPainel : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the largest value and the axis top and step expected for it. For example,
    // 28,35 rises to 30 in steps of 5 (six steps), 12623796 rises to 14000000 in steps of 2000000
    // (seven steps), and zero still gets a 1.0 axis in quarter steps.
    void escalaCobreOMaiorEmPassosRedondos_data()
    {
        QTest::addColumn<double>("maior");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("passo");
        QTest::newRow("zero") << 0.0 << 1.0 << 0.25;
        QTest::newRow("25 %") << 25.0 << 25.0 << 5.0;
        QTest::newRow("28,35 %") << 28.35 << 30.0 << 5.0;
        QTest::newRow("99,75 %") << 99.75 << 100.0 << 20.0;
        QTest::newRow("104,74 %") << 104.74 << 120.0 << 20.0;
        QTest::newRow("just past a step") << 100.01 << 120.0 << 20.0;
        QTest::newRow("millions") << 12623796.0 << 14000000.0 << 2000000.0;
        QTest::newRow("below one") << 0.3 << 0.3 << 0.05;
    }

    void escalaCobreOMaiorEmPassosRedondos()
    {
        QFETCH(double, maior);
        QFETCH(double, maximo);
        QFETCH(double, passo);
        const auto [m, p] = GraficoPainel::escala(maior);
        QCOMPARE(m, maximo);
        QCOMPARE(p, passo);
        // Beyond the table's exact values, every row must keep the axis at or above the largest
        // value and use at most eight steps; 104,74 gives 120 / 20 = 6.
        QVERIFY(m >= maior);
        QVERIFY(m / p <= 8.0 + 1e-9);
    }

    void umGraficoPorMinimoEOsDeReceita()
    {
        const PainelExercicio painel = painelDeTeste();
        const QList<DescricaoGrafico> graficos = GraficoPainel::graficos(painel);
        // One chart for each of the three minimums of 2019, then the revenue chart last.
        QCOMPARE(graficos.size(), 4);
        for (int i = 0; i < 3; ++i) {
            const DescricaoGrafico &g = graficos.at(i);
            QCOMPARE(g.titulo, painel.minimos.at(i).descricao);
            QVERIFY(g.percentual);
            QCOMPARE(g.series.size(), 3);
            QCOMPARE(g.series.at(0).nome, u"Empenhado"_s);
            QCOMPARE(g.series.at(1).nome, u"Liquidado"_s);
            QCOMPARE(g.series.at(2).nome, u"Pago"_s);
            for (int f = 0; f < 3; ++f) {
                QCOMPARE(g.series.at(f).valores.size(), 12);
                // Index 9 is October, the month the panel's first minimum reaches 25,5 %
                // liquidated. The series order Empenhado, Liquidado, Pago follows the order of
                // percentualAplicado.
                QCOMPARE(
                    g.series.at(f).valores.at(9), painel.meses.at(9).minimos.at(i).percentualAplicado[f]);
            }
            QVERIFY(g.minimo.has_value());
            QCOMPARE(g.minimo->valor, painel.minimos.at(i).percentual);
            // Every point and the minimum line inside the axis, the axis ending on a mark.
            QVERIFY(g.eixoMaximo >= g.minimo->valor);
            for (const SerieGrafico &s : g.series)
                for (double v : s.valores)
                    QVERIFY2(v >= g.eixoMinimo && v <= g.eixoMaximo, qPrintable(g.titulo));
            QCOMPARE(g.marcas().first(), g.eixoMinimo);
            QCOMPARE(g.marcas().last(), g.eixoMaximo);
        }
        QCOMPARE(graficos.at(0).minimo->legenda, u"Mínimo de 25 %"_s);
        QCOMPARE(graficos.at(2).minimo->legenda, u"Mínimo de 95 %"_s);
        // 99,5 % paid + 2 committed passes 100: the axis goes on to the next round mark.
        QCOMPARE(graficos.at(2).eixoMaximo, 120.0);

        const DescricaoGrafico &receita = graficos.at(3);
        QVERIFY(!receita.percentual);
        QVERIFY(!receita.minimo.has_value());
        QCOMPARE(receita.legendaEixo, u"R$ 1"_s);
        QStringList nomes;
        for (const SerieGrafico &s : receita.series)
            nomes << s.nome;
        QCOMPARE(
            nomes, (QStringList { u"Impostos"_s, u"MDE aplicado"_s, u"FUNDEB"_s, u"FUNDEB aplicado"_s }));
        // January's tax revenue is 1000000 × 1 + 234567,89 in the panel.
        QCOMPARE(receita.series.at(0).valores.first(), 1234567.89);
        // The fund's applied line is the 95 % minimum's (all the fund applied), not the teachers' 60 %.
        QCOMPARE(receita.series.at(3).valores.at(5), painel.meses.at(5).minimos.at(2).aplicado[1]);
        QVERIFY(receita.eixoMaximo >= receita.series.at(0).valores.last());
        // Revenue axis labels group thousands with dots, while percentage axis labels show two
        // decimals with a comma and a % sign.
        QCOMPARE(receita.textoEixo(2000000), u"2.000.000"_s);
        QCOMPARE(graficos.at(0).textoEixo(22.5), u"22,50 %"_s);
    }

    void mesesParciaisMarcados_data()
    {
        QTest::addColumn<int>("meses");
        QTest::addColumn<bool>("parcial");
        QTest::newRow("December partial") << 12 << true;
        QTest::newRow("up to March, complete") << 3 << false;
        QTest::newRow("up to August, partial") << 8 << true;
    }

    void mesesParciaisMarcados()
    {
        QFETCH(int, meses);
        QFETCH(bool, parcial);
        // Every chart, the revenue one included, carries the same month labels and partial flags.
        for (const DescricaoGrafico &g : GraficoPainel::graficos(painelDeTeste(meses, parcial))) {
            QCOMPARE(g.meses.size(), meses);
            QCOMPARE(g.parciais.size(), meses);
            QCOMPARE(g.meses.first(), u"jan"_s);
            // The last label is the abbreviated month with an asterisk only when that month is
            // partial. The chart's note is filled only in that case.
            const QString ultimo = GraficoPainel::mesAbreviado(meses) + (parcial ? u"*"_s : QString());
            QCOMPARE(g.meses.last(), ultimo);
            QCOMPARE(g.parciais.last(), parcial);
            QCOMPARE(g.parciais.count(true), parcial ? 1 : 0);
            QCOMPARE(g.nota.isEmpty(), !parcial);
        }
    }

    void mesNegativoDentroDoEixo()
    {
        // A reversal larger than the postings so far leaves a month below zero.
        PainelExercicio painel = painelDeTeste(2, false);
        // The first minimum's paid series in January is forced to -3,2; the panel's other values
        // stay as built.
        painel.meses[0].minimos[0].percentualAplicado[2] = -3.2;
        const DescricaoGrafico g = GraficoPainel::graficos(painel).first();
        QVERIFY(g.eixoMinimo <= -3.2);
        // The axis must start a whole number of steps below zero, so zero itself falls on a mark.
        QCOMPARE(std::fmod(-g.eixoMinimo, g.passo), 0.0);
        QVERIFY(g.marcas().contains(0.0));
    }
};

QTEST_APPLESS_MAIN(TestGraficoPainel)
#include "tst_graficopainel.moc"
