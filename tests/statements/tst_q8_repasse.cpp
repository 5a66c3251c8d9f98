/*
 * Checks the decennial transfer report: revenue collected, transfers through bank accounts, their
 * share of revenue, and a verdict row against the 25 % index. Each data row sets the default
 * locale before generation, and cleanup resets it, so the checks show the formatted amounts stay
 * Brazilian whatever the locale. Amounts scale by the divisor; the percentage does not.
 */
#include "ApoioTesteQuadros.h"
#include "GeradoresQuadros.h"

#include <QLocale>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QDate kData(2019, 3, 15);

// Builds a bank-account posting with code 001 and ie 5 unless given. Its conta names the account
// whose register entry may override vingrupo.
Posting banco(const QString &conta, const QString &vingrupo, int ie = 5)
{
    return { .vingrupo = vingrupo, .vincodigo = u"001"_s, .ie = ie, .conta = conta };
}

// Revenue (Quadro 1's line 50) and transfers: half of them through an account whose register
// code (200) prevails over the journal row's, half through an account without register entry.
// Around them, debits that never count.
void diario(JournalFixture &d, double receita, double repasse)
{
    // With no revenue posted, the share reads 0,00 % and the index is not met.
    if (receita != 0)
        d.post(u"621200000"_s, u"11130311"_s, kData, 0, receita);
    d.bankAccount(u"C1"_s, u"200"_s, u"001"_s);
    d.bankAccount(u"C9"_s, u"100"_s, u"001"_s);
    // Takes half the transfer, rounded to cents: 249.94 × 50 = 12497, / 100 = 124.97. The
    // remainder goes to C2, so the two halves sum exactly to repasse.
    const double metade = std::round(repasse * 50) / 100;
    d.post(u"111110200"_s, {}, kData, metade, 0, banco(u"C1"_s, u"100"_s));
    d.post(u"111110200"_s, {}, kData, repasse - metade, 0, banco(u"C2"_s, u"210"_s));
    d.post(u"111110200"_s, {}, kData, 10000, 0, banco(u"C9"_s, u"200"_s)); // register code 100
    d.post(u"111110200"_s, {}, kData, 10000, 0, banco(u"C2"_s, u"210"_s, 3)); // opening entry
    d.post(u"111110200"_s, {}, kData, 10000, 0, banco(u"C2"_s, u"210"_s, 33)); // closing entry
    d.post(u"111110200"_s, {}, QDate(2019, 4, 1), 10000, 0, banco(u"C2"_s, u"210"_s)); // after the end
}

} // namespace

class TestQuadro8 : public QObject {
    Q_OBJECT

private slots:
    // Each data row changes the default locale; resetting it to C afterwards keeps it from leaking
    // into the next row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void repasseDecendial_data();
    void repasseDecendial();
};

void TestQuadro8::repasseDecendial_data()
{
    QTest::addColumn<double>("receita");
    QTest::addColumn<double>("repasse");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QLocale>("local");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<bool>("atendeu");

    // The machine's locale changes nothing: the amounts are Brazilian.
    const QLocale c = QLocale::c();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QTest::newRow("25,00%") << 1000.0 << 250.0 << 1 << c
                            << QStringList { u"1.000,00"_s, u"250,00"_s, u"25,00 %"_s } << true;
    // 249.94 / 1000 is 24.994 %, just short of 25 %, so the index is missed.
    QTest::newRow("24,99%") << 1000.0 << 249.94 << 1 << c
                            << QStringList { u"1.000,00"_s, u"249,94"_s, u"24,99 %"_s } << false;
    // 25 % of 1234567.89 is 308641.9725, so 308641.98 meets the index. Thousands use dots and
    // decimals a comma.
    QTest::newRow("pt_BR") << 1234567.89 << 308641.98 << 1 << br
                           << QStringList { u"1.234.567,89"_s, u"308.641,98"_s, u"25,00 %"_s } << true;
    QTest::newRow("sem receita") << 0.0 << 100.0 << 1 << c
                                 << QStringList { u"0,00"_s, u"100,00"_s, u"0,00 %"_s } << false;
    // Divided by 1000, the amounts 1000 and 250 print as 1,00 and 0,25, while the percentage is
    // unchanged.
    QTest::newRow("R$1000") << 1000.0 << 250.0 << 1000 << c
                            << QStringList { u"1,00"_s, u"0,25"_s, u"25,00 %"_s } << true;
}

void TestQuadro8::repasseDecendial()
{
    QFETCH(double, receita);
    QFETCH(double, repasse);
    QFETCH(int, divisor);
    QFETCH(QLocale, local);
    QFETCH(QStringList, valores);
    QFETCH(bool, atendeu);

    BaseDeTeste base;
    diario(base.diario, receita, repasse);
    QLocale::setDefault(local);
    CalculoTeste calculo(base.tdm, periodo2019(QDate(2019, 3, 31), divisor));
    ClientDataSet q8;
    TEnsinoQ8::GeraQuadro(calculo.ctx, q8);

    const QStringList titulos { u"Valor da Receita Arrecadada"_s, u"VALOR DOS REPASSES"_s,
        u"PERCENTUAL DE REPASSE"_s,
        atendeu ? u"REPASSE ATENDEU O INDICE DE 25%"_s : u"REPASSE NÃO ATENDEU O INDICE DE 25%"_s };
    // The verdict row repeats SEQ 3 and leaves VALOR empty.
    const QList<int> seqs { 1, 2, 3, 3 };
    QCOMPARE(q8.recordCount(), 4);
    q8.first();
    for (int i = 0; i < 4; ++i) {
        // All four rows carry QUADRO 0.
        QCOMPARE(q8.asInteger(u"QUADRO"_s), 0);
        QCOMPARE(q8.asInteger(u"SEQ"_s), seqs[i]);
        QCOMPARE(q8.asString(u"TITULO"_s), titulos[i]);
        QCOMPARE(q8.asString(u"VALOR"_s), i < 3 ? valores[i] : QString());
        q8.next();
    }
}

QTEST_GUILESS_MAIN(TestQuadro8)
#include "tst_q8_repasse.moc"
