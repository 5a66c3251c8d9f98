#include "Arredonda.h"

#include <QTest>

class TestArredonda : public QObject {
    Q_OBJECT

private slots:
    void roundsHalvesAwayFromZeroOnTheDecimalValue_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");

        // Halves the binary value lies just below: a plain rounding would go down.
        QTest::newRow("1005.00 / 1000") << 2 << 1005.00 / 1000 << 1.01;
        QTest::newRow("125.00 / 1000") << 2 << 125.00 / 1000 << 0.13;
        QTest::newRow("2.675") << 2 << 2.675 << 2.68;
        QTest::newRow("1.005") << 2 << 1.005 << 1.01;
        QTest::newRow("-0.125") << 2 << -0.125 << -0.13;
        QTest::newRow("-1005 / 1000") << 2 << -1005.00 / 1000 << -1.01;
        // Not halves: the nearest cent.
        QTest::newRow("1234.56 / 1000") << 2 << 1234.56 / 1000 << 1.23;
        QTest::newRow("0.124999") << 2 << 0.124999 << 0.12;
        QTest::newRow("0.994") << 2 << 0.994 << 0.99;
        QTest::newRow("carry to units") << 2 << 9.995 << 10.0;
        QTest::newRow("below a cent half") << 2 << 0.004 << 0.0;
        QTest::newRow("a cent half") << 2 << 0.005 << 0.01;
        // Sums of cents carry binary noise past the fifteenth digit; it must not count.
        QTest::newRow("0.1 + 0.2") << 2 << 0.1 + 0.2 << 0.3;
        QTest::newRow("0.615") << 2 << 0.615 << 0.62;
        // Values already with few decimals stay as they are, big ones too.
        QTest::newRow("exact cents") << 2 << 1234567.89 << 1234567.89;
        QTest::newRow("integer") << 2 << 42.0 << 42.0;
        QTest::newRow("large") << 2 << 123456789012.345 << 123456789012.35;
        QTest::newRow("zero") << 2 << 0.0 << 0.0;
        QTest::newRow("no decimals") << 0 << 2.5 << 3.0;
        QTest::newRow("no decimals negative") << 0 << -2.5 << -3.0;
    }

    void roundsHalvesAwayFromZeroOnTheDecimalValue()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(double, expected);
        // Exact equality: the result must be the double nearest to the decimal result.
        QCOMPARE(Arredonda(decimals, value), expected);
    }
};

QTEST_GUILESS_MAIN(TestArredonda)
#include "tst_arredonda.moc"
