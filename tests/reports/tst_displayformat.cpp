/*
 * Checks DisplayFormat::format, which turns a value, a pattern and a locale into display text. The
 * first table covers sign sections, rounding, grouping, null values, text values and optional
 * decimals. The second test calls the two-argument overload under several machine default locales
 * and expects Brazilian separators each time.
 */
#include "DisplayFormat.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDisplayFormat : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void brasileiroEmQualquerMaquina_data();
    void brasileiroEmQualquerMaquina();
};

// Each row holds a value, a pattern whose sections are split by ';' (positive, negative, then
// zero), a locale name and the exact expected text.
void TestDisplayFormat::format_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    const QString signedAmount = u"#,0.00;-#,0.00"_s;
    // The second section has no minus, so a negative value prints only its magnitude under this
    // pattern.
    const QString unsignedAmount = u"#,0.00;#,0.00"_s;
    const QString percent = u"0.00 %"_s;

    QTest::newRow("thousands and decimals")
        << QVariant(1234567.891) << signedAmount << u"pt_BR"_s << u"1.234.567,89"_s;
    QTest::newRow("negative with its minus")
        << QVariant(-1234.5) << signedAmount << u"pt_BR"_s << u"-1.234,50"_s;
    QTest::newRow("negative without sign")
        << QVariant(-1234.5) << unsignedAmount << u"pt_BR"_s << u"1.234,50"_s;
    QTest::newRow("below one keeps its zero") << QVariant(0.5) << signedAmount << u"pt_BR"_s << u"0,50"_s;
    // 999999.996 rounds to 1000000.00 at two places, which adds a third group: "1.000.000,00".
    QTest::newRow("rounding carries into a new group")
        << QVariant(999999.996) << signedAmount << u"pt_BR"_s << u"1.000.000,00"_s;
    // -0.004 rounds to 0,00 and is expected without a minus even under the signed pattern.
    QTest::newRow("tiny negative prints as zero, unsigned")
        << QVariant(-0.004) << signedAmount << u"pt_BR"_s << u"0,00"_s;
    QTest::newRow("integer value") << QVariant(42) << signedAmount << u"pt_BR"_s << u"42,00"_s;
    // Both an invalid QVariant and a null value of type double give an empty string.
    QTest::newRow("null prints nothing") << QVariant() << signedAmount << u"pt_BR"_s << QString();
    QTest::newRow("null double prints nothing")
        << QVariant(QMetaType::fromType<double>()) << signedAmount << u"pt_BR"_s << QString();
    QTest::newRow("percent is literal") << QVariant(12.5) << percent << u"pt_BR"_s << u"12,50 %"_s;
    // The pattern has no ',' so there is no grouping. The '%' is literal: 12.5 prints as 12,50 %
    // and is not scaled by 100.
    QTest::newRow("percent over a hundred has no separator")
        << QVariant(1250.0) << percent << u"pt_BR"_s << u"1250,00 %"_s;
    QTest::newRow("single section negative gets a minus")
        << QVariant(-3.2) << percent << u"pt_BR"_s << u"-3,20 %"_s;
    QTest::newRow("zero percent") << QVariant(0.0) << percent << u"pt_BR"_s << u"0,00 %"_s;
    // Under the "C" locale ',' groups and '.' marks decimals, the reverse of pt_BR.
    QTest::newRow("separators follow the locale")
        << QVariant(-1234.5) << signedAmount << u"C"_s << u"-1,234.50"_s;
    // Text that parses as a number with a '.' decimal is formatted. Any other text, leading spaces
    // included, is returned as it is.
    QTest::newRow("numeric text is formatted")
        << QVariant(u"1234.5"_s) << signedAmount << u"pt_BR"_s << u"1.234,50"_s;
    QTest::newRow("other text prints as it is")
        << QVariant(u"  abc"_s) << signedAmount << u"pt_BR"_s << u"  abc"_s;
    QTest::newRow("no format prints the text")
        << QVariant(u"   Receita"_s) << QString() << u"pt_BR"_s << u"   Receita"_s;
    // A third section applies to zero, and its quoted literal prints without the quotes.
    QTest::newRow("zero section") << QVariant(0.0) << u"#,0.00;-#,0.00;\"zero\""_s << u"pt_BR"_s << u"zero"_s;
    QTest::newRow("optional decimals") << QVariant(2.5) << u"#,0.##"_s << u"pt_BR"_s << u"2,5"_s;
}

void TestDisplayFormat::format()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(DisplayFormat::format(value, pattern, QLocale(locale)), expected);
}

void TestDisplayFormat::brasileiroEmQualquerMaquina_data()
{
    QTest::addColumn<QLocale>("maquina");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// Without a locale of its own a report prints the Brazilian way, whatever the machine is set to.
void TestDisplayFormat::brasileiroEmQualquerMaquina()
{
    QFETCH(QLocale, maquina);
    // The current default is saved and restored before any QCOMPARE. A failing QCOMPARE returns
    // early, which would otherwise leave the default changed for later rows.
    const QLocale antes;
    QLocale::setDefault(maquina);
    const QString valor = DisplayFormat::format(29260000.0, u"#,0.00;-#,0.00"_s);
    const QString negativo = DisplayFormat::format(-1234.5, u"#,0.00;-#,0.00"_s);
    const QString percentual = DisplayFormat::format(52.21, u"0.00 %"_s);
    QLocale::setDefault(antes);
    QCOMPARE(valor, u"29.260.000,00"_s);
    QCOMPARE(negativo, u"-1.234,50"_s);
    QCOMPARE(percentual, u"52,21 %"_s);
}

QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
