/*
 * Checks how CsvWriter turns values into CSV cells. Text fields, of both String and Memo type,
 * must get an apostrophe before a formula sign (=, @, + or -). That applies at the start of the
 * text and after any separator, tab, carriage return or line break inside it. Text holding such a
 * character is also quoted. Numeric fields must keep their minus sign. The table cases run format
 * and then quote, and wholeFile compares the exact bytes of a written two-row file.
 */
#include "ClientDataSet.h"
#include "CsvWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Names in the suite's tables reach the CSV files; a spreadsheet must show them, not run them.
class TestCsvWriter : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a raw text with the exact cell expected after format and then quote.
    void textThatLooksLikeAFormula_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("celula");
        QTest::newRow("equals") << u"=EMP()"_s << u"'=EMP()"_s;
        QTest::newRow("at") << u"@VIN()"_s << u"'@VIN()"_s;
        QTest::newRow("plus") << u"+1+1"_s << u"'+1+1"_s;
        QTest::newRow("minus") << u"-2+3"_s << u"'-2+3"_s;
        // A leading tab gets an apostrophe of its own, and the sign after it gets another. The
        // control character also forces quotes. Rows 25 and 39 follow the same rule.
        QTest::newRow("tab, quoted too") << u"\t=1"_s << u"\"'\t'=1\""_s;
        QTest::newRow("carriage return, quoted too") << u"\r=1"_s << u"\"'\r'=1\""_s;
        QTest::newRow("formula with a comma") << u"=SOMA(A1,B1)"_s << u"\"'=SOMA(A1,B1)\""_s;
        QTest::newRow("plain text") << u"EDUCAÇÃO"_s << u"EDUCAÇÃO"_s;
        QTest::newRow("formula sign inside") << u"A=B"_s << u"A=B"_s;
        // Only the very first character counts at the start, so a sign after blanks passes
        // unchanged.
        QTest::newRow("leading blanks stay as they are") << u"   =x"_s << u"   =x"_s;
        QTest::newRow("empty") << QString() << QString();
        // A spreadsheet set up the Brazilian way splits on ";", another on ",": the sign after a
        // separator inside the text starts a cell there. Quoted for a reader that honours quotes,
        // neutralised for one that does not.
        QTest::newRow("semicolon then equals") << u"X;=FON(1)"_s << u"\"X;'=FON(1)\""_s;
        QTest::newRow("comma then at") << u"X,@VIN()"_s << u"\"X,'@VIN()\""_s;
        QTest::newRow("semicolon then plus, twice") << u"A;+1;-2"_s << u"\"A;'+1;'-2\""_s;
        QTest::newRow("tab then minus") << u"A\t-1"_s << u"\"A\t'-1\""_s;
        QTest::newRow("line break then equals") << u"A\n=1"_s << u"\"A\n'=1\""_s;
        QTest::newRow("separator then tab") << u"A;\t=1"_s << u"\"A;'\t'=1\""_s;
        QTest::newRow("separator then carriage return") << u"A,\r"_s << u"\"A,'\r\""_s;
        QTest::newRow("semicolon alone is quoted") << u"A;B"_s << u"\"A;B\""_s;
        // A blank between the separator and the sign stops the apostrophe, but the semicolon alone
        // still forces quotes.
        QTest::newRow("blank after the separator") << u"A; -1"_s << u"\"A; -1\""_s;
        // A hyphen that follows a letter or a blank rather than a separator is left alone, so
        // names like this one stay readable.
        QTest::newRow("hyphen inside a name") << u"COTA-PARTE - FPM"_s << u"COTA-PARTE - FPM"_s;
    }
    void textThatLooksLikeAFormula()
    {
        QFETCH(QString, texto);
        QFETCH(QString, celula);
        // Both text field types must give the same cell, so neither path can skip the
        // neutralising.
        QCOMPARE(CsvWriter::quote(CsvWriter::format(FieldType::String, texto)), celula);
        QCOMPARE(CsvWriter::quote(CsvWriter::format(FieldType::Memo, texto)), celula);
    }

    // Only texts are neutralised: a negative amount stays a number for the spreadsheet.
    void numbersAreUntouched()
    {
        // Float values come out with two decimals: -1234.5 becomes "-1234.50", with the sign kept
        // in front.
        QCOMPARE(CsvWriter::format(FieldType::Float, -1234.5), u"-1234.50"_s);
        QCOMPARE(CsvWriter::quote(CsvWriter::format(FieldType::Float, -12.34)), u"-12.34"_s);
        QCOMPARE(CsvWriter::format(FieldType::Integer, -7), u"-7"_s);
        // Shifting -1 left by 40 gives -1099511627776, beyond 32 bits, so LargeInt must keep all
        // 64.
        QCOMPARE(CsvWriter::format(FieldType::LargeInt, qint64(-1) << 40), u"-1099511627776"_s);
    }

    void wholeFile()
    {
        ClientDataSet ds(u"cdsTeste"_s);
        ds.addField(u"NOME"_s, FieldType::String, 30);
        ds.addField(u"VALOR"_s, FieldType::Float);
        ds.createDataSet();
        ds.append();
        ds.setValue(u"NOME"_s, u"=EMP()"_s);
        ds.setValue(u"VALOR"_s, -10.0);
        ds.post();
        ds.append();
        ds.setValue(u"NOME"_s, u"X;=FON(1)"_s);
        ds.setValue(u"VALOR"_s, -12.34);
        ds.post();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"saida.csv"_s);
        QString erro;
        QVERIFY2(CsvWriter::write(ds, path, &erro), qPrintable(erro));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The header comes from the field names and every line ends in CRLF. The first name has no
        // separator, so it gets only the apostrophe. The second name is quoted because of its
        // semicolon. -10.0 is written as -10.00.
        QCOMPARE(file.readAll(), QByteArray("NOME,VALOR\r\n'=EMP(),-10.00\r\n\"X;'=FON(1)\",-12.34\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"
