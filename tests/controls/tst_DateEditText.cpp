/*
 * Table-driven checks of DateEditText's static helpers, with no widget involved. normalize turns
 * typed text into a fixed dd/MM/yyyy form with zeros for missing parts, and isZero, isValid and
 * parse read that form back. complete fills missing or out-of-range parts from a given today, and
 * dateNumber and dateFromNumber map a QDate to a day count and back. Each slot checks one row of
 * its _data table, and today is always passed in, never read from the clock.
 */
#include "DateEditText.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDateEditText : public QObject {
    Q_OBJECT

private slots:
    void normalize_data();
    void normalize();
    void readNormalForm_data();
    void readNormalForm();
    void complete_data();
    void complete();
    void dayCount_data();
    void dayCount();
};

// Letters and mask underscores are dropped, and a missing year stays 0000. An overCentury of 0
// keeps two-digit years in today's century.
void TestDateEditText::normalize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("overCentury");
    QTest::addColumn<QString>("normal");

    const QDate d2025(2025, 6, 15);
    QTest::newRow("day and month only") << u"5/3"_s << d2025 << 0 << u"05/03/0000"_s;
    QTest::newRow("mask blanks") << u"5_/3_/____"_s << d2025 << 0 << u"05/03/0000"_s;
    QTest::newRow("full date") << u"31/12/2019"_s << d2025 << 0 << u"31/12/2019"_s;
    QTest::newRow("nothing") << QString() << d2025 << 0 << u"00/00/0000"_s;
    QTest::newRow("two-digit year") << u"5/3/19"_s << d2025 << 0 << u"05/03/2019"_s;
    // A one-digit year takes today's decade: with today in 2025 or in 2029, 5 becomes 2025.
    QTest::newRow("one-digit year 2025") << u"5/3/5"_s << d2025 << 0 << u"05/03/2025"_s;
    QTest::newRow("one-digit year 2029") << u"5/3/5"_s << QDate(2029, 1, 1) << 0 << u"05/03/2025"_s;
    QTest::newRow("three-digit year") << u"5/3/145"_s << d2025 << 0 << u"05/03/2145"_s;
    // Each part keeps its last two digits, so 123 gives day 23 and 456 gives month 56, which
    // normalize does not check. The lone year digit 7 becomes 2027.
    QTest::newRow("long parts keep their last digits") << u"123/456/7"_s << d2025 << 0 << u"23/56/2027"_s;
    QTest::newRow("letters dropped") << u"a5/b3/x2019"_s << d2025 << 0 << u"05/03/2019"_s;
    // With overCentury 30, a two-digit year above it goes to the previous century (45 gives 1945),
    // while one equal to it stays (30 gives 2030). A single digit is widened first, so 5 becomes
    // 25, which is above 3 and so gives 1925.
    QTest::newRow("above over-century") << u"5/3/45"_s << d2025 << 30 << u"05/03/1945"_s;
    QTest::newRow("at over-century") << u"5/3/30"_s << d2025 << 30 << u"05/03/2030"_s;
    QTest::newRow("one digit above over-century") << u"5/3/5"_s << d2025 << 3 << u"05/03/1925"_s;
    QTest::newRow("over-century ignores 3 digits") << u"5/3/145"_s << d2025 << 30 << u"05/03/2145"_s;
    QTest::newRow("over-century ignores 4 digits") << u"5/3/1999"_s << d2025 << 30 << u"05/03/1999"_s;
}

void TestDateEditText::normalize()
{
    QFETCH(QString, typed);
    QFETCH(QDate, today);
    QFETCH(int, overCentury);
    QFETCH(QString, normal);
    QCOMPARE(DateEditText::normalize(typed, today, overCentury), normal);
}

// Only 00/00/0000 counts as zero. Any other zero part, year 0000 included, or a day the month
// lacks, such as 29 February 1900 or 31 April, makes the text invalid and makes parse return a
// null QDate.
void TestDateEditText::readNormalForm_data()
{
    QTest::addColumn<QString>("normal");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDate>("date");

    QTest::newRow("ordinary") << u"05/03/2019"_s << false << true << QDate(2019, 3, 5);
    QTest::newRow("leap day") << u"29/02/2020"_s << false << true << QDate(2020, 2, 29);
    QTest::newRow("leap day 2000") << u"29/02/2000"_s << false << true << QDate(2000, 2, 29);
    QTest::newRow("no leap day 2019") << u"29/02/2019"_s << false << false << QDate();
    QTest::newRow("no leap day 1900") << u"29/02/1900"_s << false << false << QDate();
    QTest::newRow("31 April") << u"31/04/2019"_s << false << false << QDate();
    QTest::newRow("day 0") << u"00/03/2019"_s << false << false << QDate();
    QTest::newRow("month 0") << u"05/00/2019"_s << false << false << QDate();
    QTest::newRow("month 13") << u"05/13/2019"_s << false << false << QDate();
    QTest::newRow("year 0") << u"05/03/0000"_s << false << false << QDate();
    QTest::newRow("zero") << u"00/00/0000"_s << true << false << QDate();
    QTest::newRow("two-digit year gets the century") << u"05/03/19"_s << false << true << QDate(2019, 3, 5);
}

void TestDateEditText::readNormalForm()
{
    QFETCH(QString, normal);
    QFETCH(bool, zero);
    QFETCH(bool, valid);
    QFETCH(QDate, date);
    const QDate today(2025, 6, 15);
    QCOMPARE(DateEditText::isZero(normal), zero);
    QCOMPARE(DateEditText::isValid(normal, today), valid);
    QCOMPARE(DateEditText::parse(normal, today), date);
}

// complete always yields a real date. Zero parts come from today, a month above 12 becomes 12, and
// a day past the month's end becomes its last day, so 45/14/2019 gives 31/12/2019. century picks a
// four- or two-digit year.
void TestDateEditText::complete_data()
{
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("century");
    QTest::addColumn<QString>("completed");

    const QDate d2025(2025, 6, 15);
    QTest::newRow("valid stays") << u"05/03/2019"_s << d2025 << true << u"05/03/2019"_s;
    QTest::newRow("31 February") << u"31/02/2019"_s << d2025 << true << u"28/02/2019"_s;
    QTest::newRow("31 February leap") << u"31/02/2020"_s << d2025 << true << u"29/02/2020"_s;
    QTest::newRow("no year") << u"05/03/0000"_s << d2025 << true << u"05/03/2025"_s;
    QTest::newRow("no month") << u"15/00/2019"_s << d2025 << true << u"15/06/2019"_s;
    QTest::newRow("no day") << u"00/03/2019"_s << d2025 << true << u"15/03/2019"_s;
    QTest::newRow("nothing") << u"00/00/0000"_s << d2025 << true << u"15/06/2025"_s;
    QTest::newRow("month above 12") << u"45/14/2019"_s << d2025 << true << u"31/12/2019"_s;
    // Today's day, 31, fills the missing day and is then capped to 28 for February 2019.
    QTest::newRow("today's day past month end")
        << u"00/02/2019"_s << QDate(2025, 1, 31) << true << u"28/02/2019"_s;
    QTest::newRow("two-digit display") << u"31/02/2019"_s << d2025 << false << u"28/02/19"_s;
}

void TestDateEditText::complete()
{
    QFETCH(QString, normal);
    QFETCH(QDate, today);
    QFETCH(bool, century);
    QFETCH(QString, completed);
    QCOMPARE(DateEditText::complete(normal, today, century), completed);
}

// Day 0 is 30 December 1899, so 1 January 2000 is 36526 and earlier dates are negative. A null
// QDate maps to EmptyDate and back.
void TestDateEditText::dayCount_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("number");

    QTest::newRow("day zero") << QDate(1899, 12, 30) << 0.0;
    QTest::newRow("2000") << QDate(2000, 1, 1) << 36526.0;
    QTest::newRow("before day zero") << QDate(1899, 12, 29) << -1.0;
    QTest::newRow("first day of year 1") << QDate(1, 1, 1) << -693593.0;
    QTest::newRow("empty") << QDate() << DateEditText::EmptyDate;
}

void TestDateEditText::dayCount()
{
    QFETCH(QDate, date);
    QFETCH(double, number);
    QCOMPARE(DateEditText::dateNumber(date), number);
    QCOMPARE(DateEditText::dateFromNumber(number), date);
    // A time of day does not move the date.
    if (date.isValid())
        QCOMPARE(DateEditText::dateFromNumber(number + 0.75), date);
}

QTEST_GUILESS_MAIN(TestDateEditText)
#include "tst_DateEditText.moc"
