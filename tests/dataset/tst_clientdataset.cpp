/*
 * Checks ClientDataSet, an in-memory table whose rows are read and written through a cursor. Each
 * slot builds its own set, mostly through makeDataSet and add, so nothing carries over between
 * slots. The checks cover how a write converts or refuses a value, and how moving the cursor,
 * changing the index or locating posts a pending edit. They also cover the order an index gives,
 * which row locate finds, calculated fields, copying between sets, and rows loaded as a query
 * result. Visible rows are compared as ID lists from idsVisiveis, which walks from first to eof.
 */
#include "ClientDataSet.h"
#include "EnsinoError.h"
#include "IdsVisiveis.h"

#include <QtTest>
#include <cmath>

using namespace Qt::StringLiterals;

class TestClientDataSet : public QObject {
    Q_OBJECT

private slots:
    void fieldDefinitionsSurviveCloseOpenAndEmptying();
    void settingAValueConvertsIt_data();
    void settingAValueConvertsIt();
    void refusals();
    void cursorWalk();
    void movingTheCursorPostsAPendingEdit();
    void cancelAndDelete();
    void indexOrder_data();
    void indexOrder();
    void postKeepsTheCursorOnThePostedRow();
    void calculatedFieldsOnEveryPost();
    void locate_data();
    void locate();
    void locateFollowsEditsAndDeletes();
    void mergingGroupedRows();
    void copyDataFrom();
    void fieldHandle();
    void rowsLoadedByAQuery();
};

namespace {

// ID, NOME string(10), QTD integer, VALOR float
void makeDataSet(ClientDataSet &ds)
{
    // Definitions must come before createDataSet, and the order they are added is the order
    // fieldNames reports and fieldIndex counts, so VALOR is index 3.
    ds.addField(u"ID"_s, FieldType::Integer);
    ds.addField(u"NOME"_s, FieldType::String, 10);
    ds.addField(u"QTD"_s, FieldType::Integer);
    ds.addField(u"VALOR"_s, FieldType::Float);
    ds.createDataSet();
}

// Appends, sets all four fields and posts, so afterwards the new row is current and the set is
// back in Browse state; an omitted QTD or VALOR goes in as an invalid QVariant and is stored as
// null.
void add(
    ClientDataSet &ds, int id, const QVariant &nome, const QVariant &qtd = {}, const QVariant &valor = {})
{
    ds.append();
    ds.setValue(u"ID"_s, id);
    ds.setValue(u"NOME"_s, nome);
    ds.setValue(u"QTD"_s, qtd);
    ds.setValue(u"VALOR"_s, valor);
    ds.post();
}

} // namespace

void TestClientDataSet::fieldDefinitionsSurviveCloseOpenAndEmptying()
{
    ClientDataSet ds(u"cdsTeste"_s);
    QVERIFY(!ds.hasFieldDefs());
    // With no definitions, createDataSet throws instead of making a set without columns.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.createDataSet());
    makeDataSet(ds);
    QCOMPARE(ds.fieldNames(), (QStringList { u"ID"_s, u"NOME"_s, u"QTD"_s, u"VALOR"_s }));
    // Name lookups ignore case; an unknown name gives -1 here, whereas fieldByName throws.
    QCOMPARE(ds.fieldIndex(u"valor"_s), 3);
    QCOMPARE(ds.fieldIndex(u"OUTRO"_s), -1);
    QCOMPARE(ds.fieldDef(1).size, 10);
    // A second NOME is refused whatever its case or type.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.addField(u"nome"_s, FieldType::Memo));

    add(ds, 1, u"a"_s);
    add(ds, 2, u"b"_s);
    ds.setIndexFieldNames(u"NOME"_s);
    ds.setFilter(u"ID > 1"_s);
    // Definitions cannot be cleared while the set is open; after close they can.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.clearFieldDefs());
    ds.close();
    QVERIFY(!ds.active());
    // A closed set reads as eof and refuses append.
    QVERIFY(ds.eof());
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.append());
    // Reopening keeps the rows. The filter text 'ID > 1' was set but never switched on with
    // setFiltered, so both rows show, ordered by NOME: 'a' (1) before 'b' (2).
    ds.open();
    QCOMPARE(ds.state(), ClientDataSet::State::Browse);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1, 2 }));

    // Emptying drops the rows only; the definitions, index and filter text remain, and the empty
    // set is both bof and eof.
    ds.emptyDataSet();
    QVERIFY(ds.isEmpty());
    QVERIFY(ds.eof() && ds.bof());
    QCOMPARE(ds.fieldCount(), 4);
    QCOMPARE(ds.indexFieldNames(), u"NOME"_s);
    QCOMPARE(ds.filter(), u"ID > 1"_s);
    add(ds, 3, u"z"_s);
    add(ds, 4, u"k"_s);
    // The NOME index still orders new rows: 'k' (4) sorts before 'z' (3).
    QCOMPARE(idsVisiveis(ds), (QList<int> { 4, 3 }));

    ds.close();
    ds.clearFieldDefs();
    QVERIFY(!ds.hasFieldDefs());
}

void TestClientDataSet::settingAValueConvertsIt_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("stored");

    const int integer = int(FieldType::Integer), text = int(FieldType::String),
              number = int(FieldType::Float);
    // Doubles are rounded, not cut: 3.6 becomes 4.
    QTest::newRow("double into integer rounds") << integer << 0 << QVariant(3.6) << QVariant(4);
    // Text is trimmed before it is read as a number, and empty text gives null in number fields.
    QTest::newRow("text into integer") << integer << 0 << QVariant(u" 12 "_s) << QVariant(12);
    QTest::newRow("empty text into integer is null") << integer << 0 << QVariant(u""_s) << QVariant();
    QTest::newRow("large int") << int(FieldType::LargeInt) << 0 << QVariant(u"9000000000"_s)
                               << QVariant(qint64(9000000000));
    QTest::newRow("empty text into float is null") << number << 0 << QVariant(u""_s) << QVariant();
    QTest::newRow("integer into float") << number << 0 << QVariant(7) << QVariant(7.0);
    // In '1.234,56' the point groups thousands and the comma marks decimals, giving 1234.56; a
    // lone point, as in '-0.5', is read as the decimal mark.
    QTest::newRow("decimal comma into float") << number << 0 << QVariant(u"1.234,56"_s) << QVariant(1234.56);
    QTest::newRow("decimal point into float") << number << 0 << QVariant(u"-0.5"_s) << QVariant(-0.5);
    QTest::newRow("double into text") << text << 10 << QVariant(1.5) << QVariant(u"1.5"_s);
    // A whole double is written without decimals: 3.0 becomes '3'.
    QTest::newRow("whole double into text") << text << 10 << QVariant(3.0) << QVariant(u"3"_s);
    QTest::newRow("integer into text") << text << 10 << QVariant(42) << QVariant(u"42"_s);
    QTest::newRow("text cut to the size") << text << 3 << QVariant(u"ABCDEF"_s) << QVariant(u"ABC"_s);
    // The size counts characters: 'AÇÃO' is four characters but six UTF-8 bytes, and it fits a
    // size of 4.
    QTest::newRow("accented text cut by characters")
        << text << 4 << QVariant(u"AÇÃOXX"_s) << QVariant(u"AÇÃO"_s);
    // In text fields empty stays an empty string, unlike number fields, where it becomes null.
    QTest::newRow("empty text stays empty, not null") << text << 3 << QVariant(u""_s) << QVariant(u""_s);
    QTest::newRow("memo has no size")
        << int(FieldType::Memo) << 0 << QVariant(QString(300, u'x')) << QVariant(QString(300, u'x'));
    QTest::newRow("text into boolean")
        << int(FieldType::Boolean) << 0 << QVariant(u"TRUE"_s) << QVariant(true);
    QTest::newRow("number into boolean") << int(FieldType::Boolean) << 0 << QVariant(0) << QVariant(false);
    QTest::newRow("text into date") << int(FieldType::Date) << 0 << QVariant(u"31/03/2019"_s)
                                    << QVariant(QDate(2019, 3, 31));
    QTest::newRow("date time into date")
        << int(FieldType::Date) << 0 << QVariant(QDateTime(QDate(2019, 3, 31), QTime(10, 0)))
        << QVariant(QDate(2019, 3, 31));
    QTest::newRow("date into date time") << int(FieldType::DateTime) << 0 << QVariant(QDate(2019, 3, 31))
                                         << QVariant(QDateTime(QDate(2019, 3, 31), QTime(0, 0)));
    // Text written into a blob is stored as its UTF-8 bytes.
    QTest::newRow("text into blob") << int(FieldType::Blob) << 0 << QVariant(u"ção"_s)
                                    << QVariant(u"ção"_s.toUtf8());
    QTest::newRow("null stays null") << integer << 0 << QVariant() << QVariant();
}

void TestClientDataSet::settingAValueConvertsIt()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QVariant, input);
    QFETCH(QVariant, stored);

    ClientDataSet ds;
    ds.addField(u"F"_s, FieldType(type), size);
    ds.createDataSet();
    ds.append();
    ds.setValue(u"F"_s, input);
    ds.post();
    QCOMPARE(ds.value(u"F"_s), stored);
    // A field is null exactly when the expected value is an invalid QVariant, so an empty string
    // in a text field must not count as null.
    QCOMPARE(ds.isNull(u"F"_s), !stored.isValid());
}

void TestClientDataSet::refusals()
{
    ClientDataSet ds(u"cdsTeste"_s);
    makeDataSet(ds);
    add(ds, 1, u"a"_s);
    try {
        ds.fieldByName(u"X"_s);
        QFAIL("an unknown field was accepted");
    } catch (const EnsinoError &error) {
        // The refusal's message names the field.
        QVERIFY2(error.message().contains(u"Campo 'X' não encontrado"_s), qPrintable(error.message()));
    }
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.value(u"X"_s));
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.asFloat(u"X"_s));
    // An index list with one unknown name is refused as a whole, and the index stays as it was,
    // here empty.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.setIndexFieldNames(u"ID;X"_s));
    QCOMPARE(ds.indexFieldNames(), QString());
    // locate throws for an unknown field rather than reporting no match.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.locate(u"X"_s, 1));

    // Writing outside edit or insert state.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.setValue(u"NOME"_s, u"b"_s));
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.fieldByName(u"NOME"_s).setAsString(u"b"_s));
    // The refused writes left row 1 unchanged.
    QCOMPARE(ds.asString(u"NOME"_s), u"a"_s);

    // A value the field cannot hold; the record keeps its previous value.
    ds.edit();
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.setValue(u"QTD"_s, u"abc"_s));
    // 1e12 is beyond the range of an integer field; both refusals leave QTD null, as add stored
    // it.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.setValue(u"QTD"_s, 1e12));
    QVERIFY(ds.isNull(u"QTD"_s));
    ds.cancel();

    ClientDataSet empty;
    makeDataSet(empty);
    // On an empty set only deleteRecord refuses; reads give null, 0.0 or false instead of
    // throwing.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, empty.deleteRecord());
    QVERIFY(empty.value(u"ID"_s).isNull()); // reading an empty dataset gives null
    QCOMPARE(empty.asFloat(u"VALOR"_s), 0.0);
    QCOMPARE(empty.fieldByName(u"NOME"_s).asBoolean(), false);
}

void TestClientDataSet::cursorWalk()
{
    ClientDataSet ds;
    makeDataSet(ds);
    // On an empty set, first leaves both bof and eof set and recNo at 0; recNo counts from 1 once
    // there are rows.
    ds.first();
    QVERIFY(ds.eof() && ds.bof());
    QCOMPARE(ds.recNo(), 0);
    for (int i = 1; i <= 3; ++i)
        add(ds, i, u"n%1"_s.arg(i));
    QCOMPARE(ds.recordCount(), 3);

    ds.first();
    QVERIFY(ds.bof() && !ds.eof());
    QCOMPARE(ds.recNo(), 1);
    ds.next();
    ds.next();
    QCOMPARE(ds.asInteger(u"ID"_s), 3);
    QVERIFY(!ds.eof());
    ds.next();
    QVERIFY(ds.eof());
    QCOMPARE(ds.asInteger(u"ID"_s), 3); // stays on the last row
    ds.prior();
    QCOMPARE(ds.asInteger(u"ID"_s), 2);
    QVERIFY(!ds.eof() && !ds.bof());
    // last sets eof as well, unlike stepping onto the last row with next, which left it clear;
    // recNo then equals recordCount, 3.
    ds.last();
    QVERIFY(ds.eof());
    QCOMPARE(ds.recNo(), 3);
    ds.first();
    // prior from the first row sets bof and stays on row 1.
    ds.prior();
    QVERIFY(ds.bof());
    QCOMPARE(ds.asInteger(u"ID"_s), 1);
}

void TestClientDataSet::movingTheCursorPostsAPendingEdit()
{
    ClientDataSet ds;
    makeDataSet(ds);
    add(ds, 1, u"a"_s);
    add(ds, 2, u"b"_s);

    ds.first();
    ds.edit();
    ds.setValue(u"NOME"_s, u"x"_s);
    // Moving the cursor posts the pending edit and returns the set to Browse.
    ds.next();
    QCOMPARE(ds.state(), ClientDataSet::State::Browse);
    ds.first();
    QCOMPARE(ds.asString(u"NOME"_s), u"x"_s);

    ds.append();
    ds.setValue(u"ID"_s, 3);
    QCOMPARE(ds.state(), ClientDataSet::State::Insert);
    ds.append(); // posts the first insert
    ds.setValue(u"ID"_s, 4);
    ds.first();
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1, 2, 3, 4 }));

    ds.last();
    ds.edit();
    ds.setValue(u"ID"_s, 40);
    QVERIFY(ds.locate(u"ID"_s, 1)); // locate posts as well
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1, 2, 3, 40 }));

    QVERIFY(ds.locate(u"ID"_s, 1));
    ds.edit();
    ds.setValue(u"ID"_s, 10);
    // Changing the index posts the pending edit too, so the new ID 10 already sorts between 3 and
    // 40.
    ds.setIndexFieldNames(u"ID"_s);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 2, 3, 10, 40 }));
}

void TestClientDataSet::cancelAndDelete()
{
    ClientDataSet ds;
    makeDataSet(ds);
    for (int i = 1; i <= 4; ++i)
        add(ds, i, u"n%1"_s.arg(i));

    ds.first();
    ds.next();
    ds.edit();
    ds.setValue(u"NOME"_s, u"changed"_s);
    // cancel restores the values the row had before edit.
    ds.cancel();
    QCOMPARE(ds.asString(u"NOME"_s), u"n2"_s);
    ds.append();
    ds.setValue(u"ID"_s, 9);
    // Cancelling an insert drops the new row and puts the cursor back on the row that was current
    // before append.
    ds.cancel();
    QCOMPARE(ds.recordCount(), 4);
    QCOMPARE(ds.asInteger(u"ID"_s), 2); // back where it was before the insert

    ds.deleteRecord(); // row 2: the cursor goes to the next row
    QCOMPARE(ds.asInteger(u"ID"_s), 3);
    ds.last();
    ds.deleteRecord(); // the last row: the cursor goes to the new last row
    QCOMPARE(ds.asInteger(u"ID"_s), 3);
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1, 3 }));

    ds.first();
    // Each delete moves to the next row, and deleting the last remaining row leaves an empty set
    // at eof, which ends the loop.
    while (!ds.eof())
        ds.deleteRecord();
    QVERIFY(ds.isEmpty());

    ds.edit(); // editing an empty dataset inserts
    QCOMPARE(ds.state(), ClientDataSet::State::Insert);
    ds.setValue(u"ID"_s, 7);
    ds.post();
    QCOMPARE(idsVisiveis(ds), (QList<int> { 7 }));
}

void TestClientDataSet::indexOrder_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QList<int>>("order");

    // Rows (ID, NOME, QTD, VALOR): 1 (b, 10, 2.5), 2 (a, 9, null), 3 (null, 10, -1), 4 (a, null, 2.5), 5 (b,
    // 10, 0)
    QTest::newRow("insertion order") << QString() << QList<int> { 1, 2, 3, 4, 5 };
    // Row 4 (null) comes first, then 2 (9), then the three 10s as inserted: 1, 3, 5.
    QTest::newRow("integer, numerically, nulls first, ties in insertion order")
        << u"QTD"_s << QList<int> { 4, 2, 1, 3, 5 };
    // Row 3 (null) first, then the 'a' rows 2 and 4, then the 'b' rows 1 and 5.
    QTest::newRow("text, null first") << u"NOME"_s << QList<int> { 3, 2, 4, 1, 5 };
    // Null (2), -1 (3), 0 (5), then the two 2.5 rows 1 and 4 in insertion order.
    QTest::newRow("float") << u"VALOR"_s << QList<int> { 2, 3, 5, 1, 4 };
    // Null NOME (3) first; among the 'a' rows, 4's null QTD precedes 2's 9; the 'b' rows 1 and 5
    // tie on 10.
    QTest::newRow("two fields") << u"NOME;QTD"_s << QList<int> { 3, 4, 2, 1, 5 };
    // Names are trimmed and matched without case. Among 'a', row 2's null VALOR precedes row 4's
    // 2.5, and among 'b', row 5's 0 precedes row 1's 2.5.
    QTest::newRow("two fields with blanks and lower case")
        << u" nome ; valor "_s << QList<int> { 3, 2, 4, 5, 1 };
}

void TestClientDataSet::indexOrder()
{
    QFETCH(QString, index);
    QFETCH(QList<int>, order);

    ClientDataSet ds;
    makeDataSet(ds);
    add(ds, 1, u"b"_s, 10, 2.5);
    add(ds, 2, u"a"_s, 9, {});
    add(ds, 3, {}, 10, -1.0);
    add(ds, 4, u"a"_s, {}, 2.5);
    add(ds, 5, u"b"_s, 10, 0.0);
    ds.setIndexFieldNames(index);
    QCOMPARE(idsVisiveis(ds), order);

    // The same order when the index is set before the rows arrive.
    ClientDataSet late;
    makeDataSet(late);
    late.setIndexFieldNames(index);
    // copyDataFrom sorts the arriving rows by the index already set, giving the same order as
    // setting the index after the rows.
    late.copyDataFrom(ds);
    QCOMPARE(idsVisiveis(late), order);
}

void TestClientDataSet::postKeepsTheCursorOnThePostedRow()
{
    ClientDataSet ds;
    makeDataSet(ds);
    ds.setIndexFieldNames(u"QTD"_s);
    add(ds, 1, u"a"_s, 10);
    add(ds, 2, u"b"_s, 20);
    add(ds, 3, u"c"_s, 5); // sorts first
    // After post the cursor is on the posted row, now first in QTD order, so recNo is its position
    // in index order, not in insertion order.
    QCOMPARE(ds.asInteger(u"ID"_s), 3);
    QCOMPARE(ds.recNo(), 1);

    QVERIFY(ds.locate(u"ID"_s, 3));
    ds.edit();
    ds.setValue(u"QTD"_s, 30); // moves to the end
    ds.post();
    QCOMPARE(ds.asInteger(u"ID"_s), 3);
    // QTD 30 moves row 3 behind 10 and 20, and the cursor follows it to position 3, the last.
    QCOMPARE(ds.recNo(), 3);
    ds.next();
    QVERIFY(ds.eof());
    QCOMPARE(idsVisiveis(ds), (QList<int> { 1, 2, 3 }));
}

void TestClientDataSet::calculatedFieldsOnEveryPost()
{
    ClientDataSet ds(u"cdsQ7"_s);
    ds.addField(u"SALDO_ANT"_s, FieldType::Float);
    ds.addField(u"ARRECADADO"_s, FieldType::Float);
    ds.addField(u"EMPENHADO"_s, FieldType::Float);
    // SOMAF and SOMAH are marked calculated, and the handler below fills them on each post.
    ds.addField(u"SOMAF"_s, FieldType::Float, 0, FieldKind::Calculated);
    ds.addField(u"SOMAH"_s, FieldType::Float, 0, FieldKind::Calculated);
    int calls = 0;
    ds.setOnCalcFields([&calls](ClientDataSet &d) {
        ++calls;
        const double somaf = d.asFloat(u"SALDO_ANT"_s) + d.asFloat(u"ARRECADADO"_s);
        d.setValue(u"SOMAF"_s, somaf);
        d.fieldByName(u"SOMAH"_s).setAsFloat(somaf - d.asFloat(u"EMPENHADO"_s));
    });
    ds.createDataSet();
    QCOMPARE(ds.fieldDef(3).kind, FieldKind::Calculated);

    ds.append();
    ds.setValue(u"ARRECADADO"_s, 100.0);
    ds.post();
    // asFloat reads the null SALDO_ANT and EMPENHADO as 0, so SOMAF is 0 + 100 and SOMAH is 100 -
    // 0.
    QCOMPARE(ds.asFloat(u"SOMAF"_s), 100.0);
    QCOMPARE(ds.asFloat(u"SOMAH"_s), 100.0);

    ds.edit();
    ds.setValue(u"SALDO_ANT"_s, 50.0);
    ds.setValue(u"EMPENHADO"_s, 30.0);
    ds.first(); // an implicit post recomputes as well
    // 50 + 100 gives 150, and 150 - 30 gives 120.
    QCOMPARE(ds.asFloat(u"SOMAF"_s), 150.0);
    QCOMPARE(ds.asFloat(u"SOMAH"_s), 120.0);
    // One call per post, the explicit one and the one first() made; the handler's own writes to
    // SOMAF and SOMAH do not run it again.
    QCOMPARE(calls, 2);
    // sumWhere adds SOMAH over the rows where SOMAF > 0, here the single row: 120.
    QCOMPARE(ds.sumWhere(u"SOMAH"_s, u"SOMAF > 0"_s), 120.0);
}

void TestClientDataSet::locate_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("found"); // ID, 0 for none

    // Rows: 1 (A, 1, 1.5), 2 (B, 2, 3.0), 3 (null, 3, null), 4 ("", 1, 2), 5 (A, 1, 7) and 6 (b, 2, 3)
    QTest::newRow("text") << u"NOME"_s << QVariantList { u"B"_s } << 2;
    // Text compares with case, so 'b' passes over row 2's 'B' and finds row 6.
    QTest::newRow("text is case-sensitive") << u"NOME"_s << QVariantList { u"b"_s } << 6;
    // Rows 1 and 5 both hold 'A'; the search starts from the top, not from the cursor on row 2,
    // and takes row 1.
    QTest::newRow("first match in insertion order") << u"NOME"_s << QVariantList { u"A"_s } << 1;
    QTest::newRow("integer by number") << u"QTD"_s << QVariantList { 3 } << 3;
    // A key given as text matches an integer field by its written form, and so does the whole
    // double 3.0.
    QTest::newRow("integer by text") << u"QTD"_s << QVariantList { u"3"_s } << 3;
    QTest::newRow("integer by whole double") << u"QTD"_s << QVariantList { 3.0 } << 3;
    QTest::newRow("float by text") << u"VALOR"_s << QVariantList { u"1.5"_s } << 1;
    // VALOR 3.0 reads as '3', so the text '3' finds row 2, while '3.0' finds nothing.
    QTest::newRow("whole float reads without decimals") << u"VALOR"_s << QVariantList { u"3"_s } << 2;
    QTest::newRow("whole float by double") << u"VALOR"_s << QVariantList { 3.0 } << 2;
    QTest::newRow("text with decimals finds nothing") << u"VALOR"_s << QVariantList { u"3.0"_s } << 0;
    // An empty key matches a null field: row 3's null NOME comes before row 4's empty one.
    QTest::newRow("empty matches null") << u"NOME"_s << QVariantList { u""_s } << 3;
    // Only row 3 has a null VALOR, and its null NOME matches the second null key.
    QTest::newRow("null matches empty or null")
        << u"VALOR;NOME"_s << QVariantList { QVariant(), QVariant() } << 3;
    // Rows 3 and 4 both match the empty NOME, and the QTD of 1 leaves only row 4.
    QTest::newRow("empty matches empty") << u"NOME;QTD"_s << QVariantList { u""_s, 1 } << 4;
    QTest::newRow("two fields") << u"NOME;QTD"_s << QVariantList { u"A"_s, u"1"_s } << 1;
    // Rows 1 and 5 share 'A', and only row 5 has VALOR 7.
    QTest::newRow("two fields, second row") << u"NOME;VALOR"_s << QVariantList { u"A"_s, 7 } << 5;
    QTest::newRow("field names in any case") << u"nome; qtd"_s << QVariantList { u"b"_s, 2 } << 6;
    // The 'A' rows 1 and 5 both have QTD 1, so nothing matches 2.
    QTest::newRow("no match") << u"NOME;QTD"_s << QVariantList { u"A"_s, 2 } << 0;
}

void TestClientDataSet::locate()
{
    QFETCH(QString, keys);
    QFETCH(QVariantList, values);
    QFETCH(int, found);

    ClientDataSet ds;
    makeDataSet(ds);
    add(ds, 1, u"A"_s, 1, 1.5);
    add(ds, 2, u"B"_s, 2, 3.0);
    add(ds, 3, {}, 3, {});
    add(ds, 4, u""_s, 1, 2.0);
    add(ds, 5, u"A"_s, 1, 7.0);
    add(ds, 6, u"b"_s, 2, 3.0);
    // The cursor starts on row 2, so a miss, which must leave it there, can be told apart from a
    // hit on row 1.
    ds.first();
    ds.next();

    QCOMPARE(ds.locate(keys, values), found != 0);
    QCOMPARE(ds.asInteger(u"ID"_s), found != 0 ? found : 2); // a miss leaves the cursor alone
}

void TestClientDataSet::locateFollowsEditsAndDeletes()
{
    ClientDataSet ds;
    makeDataSet(ds);
    add(ds, 1, u"A"_s, 1);
    add(ds, 2, u"B"_s, 2);
    add(ds, 3, u"A"_s, 3);
    QVERIFY(ds.locate(u"NOME"_s, u"A"_s)); // builds the key index

    ds.edit();
    ds.setValue(u"NOME"_s, u"C"_s);
    ds.post();
    // The post renamed row 1 to 'C', and the key index follows it: 'A' now finds row 3, and 'C'
    // finds row 1.
    QVERIFY(ds.locate(u"NOME"_s, u"A"_s));
    QCOMPARE(ds.asInteger(u"ID"_s), 3);
    QVERIFY(ds.locate(u"NOME"_s, u"C"_s));
    QCOMPARE(ds.asInteger(u"ID"_s), 1);

    add(ds, 4, u"C"_s);
    ds.setIndexFieldNames(u"ID"_s);
    ds.last();
    ds.edit();
    ds.setValue(u"ID"_s, 0); // now first in the index order
    ds.post();
    // With the ID index on, the first 'C' in that order is the row now holding ID 0, ahead of ID
    // 1.
    QVERIFY(ds.locate(u"NOME"_s, u"C"_s));
    QCOMPARE(ds.asInteger(u"ID"_s), 0);

    // Deletes the row locate moved to, ID 0, so 'C' is found on ID 1 again.
    ds.deleteRecord();
    QVERIFY(ds.locate(u"NOME"_s, u"C"_s));
    QCOMPARE(ds.asInteger(u"ID"_s), 1);

    // Only visible rows are found.
    ds.setFilter(u"ID <> 1"_s);
    ds.setFiltered(true);
    // ID 1, the only remaining 'C', is filtered out, so locate fails, while 'B' on ID 2 is still
    // found.
    QVERIFY(!ds.locate(u"NOME"_s, u"C"_s));
    QVERIFY(ds.locate(u"NOME"_s, u"B"_s));

    ds.emptyDataSet();
    // An emptied set finds nothing and does not throw.
    QVERIFY(!ds.locate(u"NOME"_s, u"B"_s));
}

// The merge the linked-resources statement does: locate the key, add to the row or append one.
void TestClientDataSet::mergingGroupedRows()
{
    ClientDataSet ds;
    ds.addField(u"FONGRUPO"_s, FieldType::String, 3);
    ds.addField(u"VINGRUPO"_s, FieldType::String, 3);
    ds.addField(u"VINCODIGO"_s, FieldType::String, 3);
    ds.addField(u"VALOR"_s, FieldType::Float);
    ds.createDataSet();
    const QString key = u"FONGRUPO;VINGRUPO;VINCODIGO"_s;
    const int groups = 300;
    // 7 and 300 share no factor, so i * 7 mod 300 visits each group once in every 300 steps. The
    // 3000 steps therefore hit each group exactly 10 times, giving 300 rows, a total of 3000 and
    // 10 per group.
    for (int i = 0; i < 3000; ++i) {
        const int g = (i * 7) % groups;
        // A group number ending in 0 gets a null FONGRUPO, so merging those groups depends on
        // locate matching the stored null.
        const QVariant fonte = g % 10 == 0 ? QVariant() : QVariant(u"%1"_s.arg(g % 10, 2, 10, QChar(u'0')));
        const QVariantList values { fonte, u"2%1"_s.arg(g / 10 % 10), u"%1"_s.arg(g, 3, 10, QChar(u'0')) };
        if (ds.locate(key, values)) {
            ds.edit();
            ds.setValue(u"VALOR"_s, ds.asFloat(u"VALOR"_s) + 1);
        } else {
            ds.append();
            ds.setValue(u"FONGRUPO"_s, fonte);
            ds.setValue(u"VINGRUPO"_s, values[1]);
            ds.setValue(u"VINCODIGO"_s, values[2]);
            ds.setValue(u"VALOR"_s, 1.0);
        }
        ds.post();
    }
    QCOMPARE(ds.recordCount(), groups);
    QCOMPARE(ds.sumWhere(u"VALOR"_s, QString()), 3000.0);
    QCOMPARE(ds.sumWhere(u"VALOR"_s, u"VINCODIGO = '010'"_s), 10.0);
    // Group 10: since 10 mod 10 is 0 its FONGRUPO is null, matched here by the empty key; VINGRUPO
    // is '2' followed by 10 / 10 mod 10, that is '21'; VINCODIGO is '010'.
    QVERIFY(ds.locate(key, QVariantList { u""_s, u"21"_s, u"010"_s }));
    QCOMPARE(ds.asFloat(u"VALOR"_s), 10.0);
}

void TestClientDataSet::copyDataFrom()
{
    ClientDataSet source(u"cdsQ9A1"_s);
    makeDataSet(source);
    for (int i = 1; i <= 4; ++i)
        add(source, i, u"n%1"_s.arg(i), 5 - i, i * 1.5);
    source.setIndexFieldNames(u"QTD"_s);
    source.setFilter(u"ID <= 2"_s);
    source.setFiltered(true);
    // With the filter leaving IDs 1 and 2 and the QTD index, first lands on ID 2, whose QTD 3
    // comes before ID 1's 4.
    source.first();
    source.edit();
    source.setValue(u"NOME"_s, u"pending"_s); // an unposted edit is not part of the data

    ClientDataSet other(u"cdsOutro"_s);
    other.addField(u"OUTRO"_s, FieldType::Memo);
    other.createDataSet();
    // The copy replaces other's definitions with the source's, so OUTRO is gone, and it takes
    // every row regardless of the source's filter or index.
    other.copyDataFrom(source);
    QCOMPARE(other.fieldNames(), source.fieldNames());
    QCOMPARE(other.fieldDef(1).size, 10);
    QVERIFY(other.active());
    QCOMPARE(idsVisiveis(other), (QList<int> { 1, 2, 3, 4 })); // every row, in insertion order

    ClientDataSet target(u"cdsQ9A2"_s);
    makeDataSet(target);
    add(target, 99, u"old"_s);
    target.setFilter(u" (ID > 2) "_s); // the target's own filter applies to the copy
    target.setFiltered(true);
    target.copyDataFrom(source);
    // Row 99 is gone because the copy replaced the target's rows.
    QCOMPARE(idsVisiveis(target), (QList<int> { 3, 4 }));
    target.setFiltered(false);
    QCOMPARE(idsVisiveis(target), (QList<int> { 1, 2, 3, 4 }));
    target.first();
    // The target has no index, so first is ID 1 in insertion order, with the source's posted NOME
    // 'n1'.
    QCOMPARE(target.asString(u"NOME"_s), u"n1"_s);

    // The copy is independent of its source.
    target.edit();
    target.setValue(u"NOME"_s, u"mudou"_s);
    target.post();
    // Dropping the source's pending edit and finding ID 1 unchanged shows the target's edit did
    // not reach the source; recordCount gives 2, the rows the source's filter lets through.
    source.cancel();
    QVERIFY(source.locate(u"ID"_s, 1));
    QCOMPARE(source.asString(u"NOME"_s), u"n1"_s);
    QCOMPARE(source.recordCount(), 2);
}

void TestClientDataSet::fieldHandle()
{
    ClientDataSet ds;
    makeDataSet(ds);
    add(ds, 1, u"a"_s, 7, 2.25);
    // Lookup ignores case, and the handle reports the stored upper-case name.
    DataSetField valor = ds.fieldByName(u"valor"_s);
    QCOMPARE(valor.fieldName(), u"VALOR"_s);
    QCOMPARE(valor.dataType(), FieldType::Float);
    QCOMPARE(valor.asFloat(), 2.25);
    // asInteger of 2.25 gives 2, and asString writes the float with a point.
    QCOMPARE(valor.asInteger(), 2);
    QCOMPARE(valor.asString(), u"2.25"_s);
    QCOMPARE(ds.fieldByName(u"QTD"_s).asLargeInt(), qint64(7));
    QCOMPARE(ds.fieldByName(u"NOME"_s).size(), 10);

    ds.edit();
    // Writes through a handle taken before edit reach the current row, and '3,5' is read with a
    // decimal comma.
    valor.setAsString(u"3,5"_s);
    ds.fieldByName(u"QTD"_s).clear();
    ds.post();
    QCOMPARE(valor.value(), QVariant(3.5));
    QVERIFY(ds.fieldByName(u"QTD"_s).isNull());
    // A cleared integer reads as 0 and as empty text.
    QCOMPARE(ds.asInteger(u"QTD"_s), 0);
    QCOMPARE(ds.asString(u"QTD"_s), QString());
}

// A dataset that fills itself, as the query datasets do.
class LoadedDataSet : public ClientDataSet {
public:
    using ClientDataSet::ClientDataSet;
    using ClientDataSet::loadRows;
};

void TestClientDataSet::rowsLoadedByAQuery()
{
    LoadedDataSet ds(u"cdsClasse"_s);
    ds.setIndexFieldNames(QString());
    const std::vector<FieldDef> fields { { u"CODRE"_s, FieldType::String, 4, FieldKind::Data },
        { u"QTD"_s, FieldType::Integer, 0, FieldKind::Data },
        { u"ACUMULADO"_s, FieldType::Float, 0, FieldKind::Data } };
    // Each value is converted to its field's type as it loads: '171800' is cut to the size 4,
    // giving '1718'; the short 3 becomes the integer 3; '12.5' becomes 12.5.
    ds.loadRows(fields,
        { { u"171800"_s, QVariant::fromValue<short>(3), u"12.5"_s },
            { QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<int>()), 2 } });
    QVERIFY(ds.active());
    QCOMPARE(ds.recordCount(), 2);
    QCOMPARE(ds.value(u"CODRE"_s), QVariant(u"1718"_s));
    QCOMPARE(ds.value(u"QTD"_s), QVariant(3));
    QCOMPARE(ds.value(u"ACUMULADO"_s), QVariant(12.5));
    ds.next();
    QVERIFY(ds.isNull(u"CODRE"_s)); // typed nulls are nulls
    QVERIFY(ds.isNull(u"QTD"_s));
    // Empty text keys match both typed nulls, as they match nulls in posted rows.
    QVERIFY(ds.locate(u"CODRE;QTD"_s, QVariantList { u""_s, u""_s }));
    QCOMPARE(ds.asFloat(u"ACUMULADO"_s), 2.0);

    // A second query replaces definitions and rows; a row of the wrong width is refused.
    ds.setIndexFieldNames(u"QTD"_s);
    QVERIFY_THROWS_EXCEPTION(
        EnsinoError, ds.loadRows({ { u"TOT"_s, FieldType::LargeInt, 0, FieldKind::Data } }, { { 1 } }));
    QCOMPARE(ds.fieldCount(), 3); // the index names a field the new result lacks: unchanged
    ds.setIndexFieldNames(QString());
    // With the index cleared, a row of two values for one field is still refused.
    QVERIFY_THROWS_EXCEPTION(
        EnsinoError, ds.loadRows({ { u"TOT"_s, FieldType::LargeInt, 0, FieldKind::Data } }, { { 1, 2 } }));
    // A valid load replaces the three definitions with TOT alone.
    ds.loadRows({ { u"TOT"_s, FieldType::LargeInt, 0, FieldKind::Data } }, { { qint64(5) } });
    QCOMPARE(ds.fieldNames(), QStringList { u"TOT"_s });
    QCOMPARE(ds.fieldByName(u"TOT"_s).asLargeInt(), qint64(5));
}

QTEST_GUILESS_MAIN(TestClientDataSet)
#include "tst_clientdataset.moc"
