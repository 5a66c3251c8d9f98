#include "ApoioQuadros.h"
#include "ApoioTesteQuadros.h"
#include "ConnectionSettings.h"
#include "DemonstracaoMinima.h"
#include "QuadrosCalculados.h"
#include "TdmBase.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate kData(2019, 3, 15);

Posting codigo(const QString &fongrupo, const QString &vingrupo, int ie = 5)
{
    return {
        .fongrupo = fongrupo, .vingrupo = vingrupo, .vincodigo = u"001"_s, .ie = ie, .cdfuncao = u"12"_s
    };
}

void diario(JournalFixture &d, bool comVinculados)
{
    // Taxes and transfers (Quadro 1), retentions.
    d.post(u"621200000"_s, u"11130311"_s, kData, 0, 1234567.89);
    d.post(u"621200000"_s, u"17180121"_s, kData, 0, 4000);
    d.post(u"621310100"_s, u"17180121"_s, kData, 800, 0);
    // FUNDEB revenue and expenses (Quadro 5).
    d.post(u"621200000"_s, u"17580111"_s, kData, 0, 1000, codigo(u"02"_s, u"261"_s));
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 37.50, codigo(u"02"_s, u"261"_s));
    d.post(u"622130400"_s, {}, kData, 0, 500, despesa(u"02"_s, u"261"_s, u"3.1.90.11.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 100, despesa(u"02"_s, u"261"_s, u"3.1.90.01.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 60, despesa(u"02"_s, u"261"_s, u"3.1.90.03.01"_s, u"361"_s));
    // FUNDEF balance and yield (Quadro 5.1).
    d.post(u"892110000"_s, {}, QDate(2019, 1, 2), 5000, 0, codigo({}, u"251"_s, 1));
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 120.55, codigo(u"02"_s, u"253"_s));
    // Own-source expenses (Quadro 6).
    d.post(u"622130400"_s, {}, kData, 0, 1500, despesa(u"01"_s, u"220"_s, u"3.1.90.11.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 400, despesa(u"01"_s, u"210"_s, u"3.3.90.39.01"_s, u"365"_s));
    // Linked resources (Quadro 7): collected, a credit balance of earlier years, expenses.
    if (comVinculados) {
        d.post(u"621200000"_s, u"17199911"_s, kData, 0, 500, codigo(u"02"_s, u"220"_s));
        d.post(u"821110200"_s, {}, QDate(2019, 1, 2), 0, 1000, codigo(u"92"_s, u"220"_s, 1));
    }
    d.post(u"622130400"_s, {}, kData, 0, 300, despesa(u"02"_s, u"220"_s, u"3.3.90.30.01"_s, u"361"_s));
}

using Valores = QMap<int, QString>;

// Balances of earlier years of the linked resources (Quadro 4's line "DE EXERCÍCIOS
// ANTERIORES"): a credit balance is money still available, a debit balance money spent beyond it.
void saldosAnteriores(JournalFixture &d, double credor, double devedor)
{
    d.post(u"621200000"_s, u"17199911"_s, kData, 0, 500, codigo(u"02"_s, u"220"_s));
    d.post(u"821110200"_s, {}, QDate(2019, 1, 2), 0, credor, codigo(u"92"_s, u"220"_s, 1));
    Posting devedorOutroCodigo = codigo(u"95"_s, u"200"_s, 1);
    d.post(u"821110200"_s, {}, QDate(2019, 1, 2), devedor, 0, devedorOutroCodigo);
    d.post(u"622130400"_s, {}, kData, 0, 300, despesa(u"02"_s, u"220"_s, u"3.3.90.30.01"_s, u"361"_s));
}

// Quadro 9's linked-resources rows as printed (section A keeps them as text) against Quadro 7's
// TOTAL line as its report prints it: the sum of each column, in the same format. Leaves
// Quadro 9's balance of earlier years in `saldo`.
void confereVinculados(Tdm &tdm, int unidade, QString *saldo = nullptr)
{
    const auto imprime = [&](TdmBase &modulo) {
        QVERIFY2(
            modulo.imprime(periodo2019(QDate(2019, 3, 31), unidade ? 1000 : 1)), qPrintable(modulo.MsgErro));
    };
    TdmBase q7(*DefinicaoQuadro::find(u"7"_s), tdm);
    imprime(q7);
    TdmBase q9(*DefinicaoQuadro::find(u"9"_s), tdm);
    imprime(q9);
    const ClientDataSet &total7 = q7.dataSet(u"cdsQ7"_s);
    const ClientDataSet &resumo = q9.dataSet(u"cdsQ9A2"_s);
    const auto linha9 = [&](int seq) {
        return resumo.firstValueWhere(u"VALOR"_s, u"SEQ = "_s + QString::number(seq)).toString();
    };
    const auto coluna7 = [&](const QString &campo) {
        return ApoioQuadros::formataValor(total7.sumWhere(campo, u"SEQ = 1"_s));
    };
    QCOMPARE(linha9(50), coluna7(u"ARRECADADO"_s));
    QCOMPARE(linha9(51), coluna7(u"SALDO_ANT"_s));
    QCOMPARE(linha9(52), coluna7(u"SOMAF"_s));
    if (saldo)
        *saldo = linha9(51);
    // Each statement's total is the sum of the columns it prints beside it.
    QCOMPARE(total7.sumWhere(u"SOMAF"_s, u"SEQ = 1"_s),
        total7.sumWhere(u"ARRECADADO"_s, u"SEQ = 1"_s) + total7.sumWhere(u"SALDO_ANT"_s, u"SEQ = 1"_s));
}

} // namespace

class TestQuadro9 : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void resumo_data();
    void resumo();
    void vinculadosComoNoQuadro7_data();
    void vinculadosComoNoQuadro7();
    void vinculadosNoDiarioDeDemonstracao();
};

void TestQuadro9::resumo_data()
{
    QTest::addColumn<bool>("comVinculados");
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QLocale>("local");
    QTest::addColumn<Valores>("valoresA");
    QTest::addColumn<double>("outrasEmpenhado");
    QTest::addColumn<QVariant>("outrasPercentual");

    // Rows 5, 53 and 54 are the second lines of a caption: no amount.
    QTest::newRow("R$1 pt_BR") << true << 0 << QLocale(QLocale::Portuguese, QLocale::Brazil)
                               << Valores { { 1, u"1.234.567,89"_s }, { 2, u"4.000,00"_s },
                                      { 3, u"1.238.567,89"_s }, { 4, u"309.641,97"_s }, { 5, {} },
                                      { 10, u"1.000,00"_s }, { 11, u"37,50"_s }, { 12, u"1.037,50"_s },
                                      { 20, u"622,50"_s }, { 21, u"985,63"_s }, { 30, u"5.000,00"_s },
                                      { 31, u"120,55"_s }, { 32, u"5.120,55"_s }, { 40, u"3.072,33"_s },
                                      { 41, u"5.120,55"_s }, { 50, u"500,00"_s }, { 51, u"1.000,00"_s },
                                      { 52, u"1.500,00"_s }, { 53, {} }, { 54, {} } }
                               << 300.0 << QVariant(20.0);
    // The amounts are Brazilian whatever the machine's locale.
    QTest::newRow("R$1000 sem vinculados")
        << false << 1 << QLocale::c()
        << Valores { { 3, u"1.238,57"_s }, { 10, u"1,00"_s }, { 11, u"0,04"_s }, { 12, u"1,04"_s },
               { 32, u"5,12"_s }, { 52, u"0,00"_s } }
        << 0.3 << QVariant();
}

void TestQuadro9::resumo()
{
    QFETCH(bool, comVinculados);
    QFETCH(int, unidade);
    QFETCH(QLocale, local);
    QFETCH(Valores, valoresA);
    QFETCH(double, outrasEmpenhado);
    QFETCH(QVariant, outrasPercentual);

    BaseDeTeste base;
    diario(base.diario, comVinculados);
    QLocale::setDefault(local);

    TdmBase modulo(*DefinicaoQuadro::find(u"9"_s), base.tdm);
    const PedidoCalculo periodo = periodo2019(QDate(2019, 3, 31), unidade ? 1000 : 1);
    // Printed twice: the second print starts from the first one's filtered, indexed datasets.
    for (int vez = 0; vez < 2; ++vez)
        QVERIFY2(modulo.imprime(periodo), qPrintable(modulo.MsgErro));

    // Section A printed in two columns: up to SEQ 21, and the rest.
    const QList<int> coluna1 { 1, 2, 3, 4, 5, 10, 11, 12, 20, 21 };
    const QList<int> coluna2 { 30, 31, 32, 40, 41, 50, 51, 52, 53, 54 };
    for (auto [ds, seqs] : { std::pair { &modulo.dataSet(u"cdsQ9A1"_s), coluna1 },
             std::pair { &modulo.dataSet(u"cdsQ9A2"_s), coluna2 } }) {
        QCOMPARE(ds->recordCount(), seqs.size());
        ds->first();
        for (int seq : seqs) {
            QCOMPARE(ds->asInteger(u"SEQ"_s), seq);
            if (valoresA.contains(seq)) {
                const QString esperado = valoresA.value(seq);
                QVERIFY2(ds->isNull(u"VALOR"_s) == esperado.isNull(), qPrintable(QString::number(seq)));
                QCOMPARE(ds->asString(u"VALOR"_s), esperado);
            }
            ds->next();
        }
    }

    // Section B reads the net expenses of Quadros 6 and 5 as they compute for the same period.
    CalculoTeste calculo(base.tdm, periodo);
    const ClientDataSet &q6c = QuadrosCalculados::quadro6(calculo.ctx).C;
    const ClientDataSet &q5c = QuadrosCalculados::quadro5(calculo.ctx).C;

    ClientDataSet &b = modulo.dataSet(u"cdsQ9B"_s);
    QCOMPARE(b.recordCount(), 7);
    const struct {
        int ordem;
        QString titulo;
        const ClientDataSet &origem;
        QString filtro;
    } linhas[] = {
        { 1, u"Recursos Próprios - Ed. Básica"_s, q6c, u"ORDEM >= 30"_s },
        { 2, u"Magistério"_s, q5c, u"ORDEM = 31"_s },
        { 3, u"Outras"_s, q5c, u"ORDEM = 32"_s },
        { 3, u"Total"_s, q5c, u"ORDEM = 30"_s },
        { 4, u"Magistério"_s, q5c, u"ORDEM = 11"_s },
        { 5, u"Total"_s, q5c, u"ORDEM = 10"_s },
    };
    b.first();
    for (const auto &l : linhas) {
        QCOMPARE(b.asInteger(u"ORDEM"_s), l.ordem);
        QCOMPARE(b.asString(u"TITULO"_s), l.titulo);
        for (const QString &campo : { u"EMPENHADO"_s, u"LIQUIDADO_PER"_s, u"PAGO"_s })
            QCOMPARE(b.asFloat(campo), l.origem.sumWhere(campo, l.filtro));
        b.next();
    }
    QCOMPARE(b.asInteger(u"ORDEM"_s), 6);
    QCOMPARE(b.asFloat(u"EMPENHADO"_s), outrasEmpenhado);
    QCOMPARE(b.value(u"EMPENHADO_PER"_s), outrasPercentual);
}

void TestQuadro9::vinculadosComoNoQuadro7_data()
{
    QTest::addColumn<double>("credor");
    QTest::addColumn<double>("devedor");
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QString>("saldoImpresso");
    QTest::newRow("saldo credor maior") << 1000.0 << 250.0 << 0 << u"750,00"_s;
    QTest::newRow("saldo devedor maior") << 100.0 << 400.0 << 0 << u"-300,00"_s;
    QTest::newRow("saldo devedor maior, R$1000") << 100.0 << 400.0 << 1 << u"-0,30"_s;
}

// The balance of earlier years is one figure with one sign on both statements: a credit
// balance adds to the resources, a debit balance takes from them.
void TestQuadro9::vinculadosComoNoQuadro7()
{
    QFETCH(double, credor);
    QFETCH(double, devedor);
    QFETCH(int, unidade);
    QFETCH(QString, saldoImpresso);
    BaseDeTeste base;
    saldosAnteriores(base.diario, credor, devedor);
    QString saldo;
    confereVinculados(base.tdm, unidade, &saldo);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(saldo, saldoImpresso);
}

// The same on the demonstration journal, whose balances of earlier years are credit balances.
void TestQuadro9::vinculadosNoDiarioDeDemonstracao()
{
    QTemporaryDir pasta(TestDatabase::tempBase() + u"/demo-XXXXXX"_s);
    QVERIFY(pasta.isValid());
    Tdm tdm;
    tdm.connectTo(ConexaoParametros(demonstracaoMinima(pasta)));
    for (int unidade : { 0, 1 }) {
        confereVinculados(tdm, unidade);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(TestQuadro9)
#include "tst_q9_resumo.moc"
