/*
 * Tests of reading and writing the XML data packet through ClientDataSet. They cover the exact
 * bytes written, a round trip of every field type and of null, and the loading of a stored
 * signature configuration. They also cover guessing the text encoding, and refusing malformed
 * packets while leaving the dataset as it was. Further tests cover attribute names in any case,
 * applying the change log, boolean spellings and escaping control characters. Packets are built by
 * hand as byte strings, or written by one dataset and loaded into another.
 */
#include "ClientDataSet.h"
#include "EnsinoError.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestXmlDataPacket : public QObject {
    Q_OBJECT

private slots:
    void writesTheStandardForm();
    void roundTripKeepsEveryTypeAndNull();
    void readsAStoredSignatureConfiguration();
    void encodings_data();
    void encodings();
    void badPacketsAreRefused_data();
    void badPacketsAreRefused();
    void loadingReplacesStructureAndKeepsFilter();
    void attributeNamesInAnyCase();
    void changeLogIsApplied_data();
    void changeLogIsApplied();
    void booleansInAnyCase();
    void controlCharactersSurvive();
    void badChangeLogsAreRefused_data();
    void badChangeLogsAreRefused();
};

namespace {

// A signature configuration as the program stores it, with what other writers add: a
// RowState attribute, a change-log parameter, field types of other widths.
const QByteArray signaturePacket
    = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/>"
      "<FIELD attrname=\"FAZ_ESQUERDA\" fieldtype=\"boolean\"/>"
      "<FIELD attrname=\"NOME_ESQUERDA\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"CARGO_ESQUERDA\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"TIPO_ESQUERDA\" fieldtype=\"i2\"/>"
      "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
      "<FIELD attrname=\"ALTERADO\" fieldtype=\"dateTime\"/>"
      "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA><ROWDATA>"
      "<ROW RowState=\"4\" COD_EMPRESA=\"0\" FAZ_ESQUERDA=\"TRUE\" NOME_ESQUERDA=\"MARIA DA "
      "CONCEI\xC3\x87\xC3\x83O\" "
      "CARGO_ESQUERDA=\"PREFEITA\" TIPO_ESQUERDA=\"1\" VALOR=\"1234.56\" ALTERADO=\"20190331T00:00:00000\"/>"
      "<ROW RowState=\"4\" COD_EMPRESA=\"12\" FAZ_ESQUERDA=\"FALSE\" TIPO_ESQUERDA=\"0\"/>"
      "</ROWDATA></DATAPACKET>\r\n";

// Declares one field of each type, plus a name with a space and a non-ASCII letter and a string
// field with no size. It then creates the dataset. It returns its own argument. The sizeless field
// is the last one, index 10, which the round trip checks apart from the others.
ClientDataSet *makeAllTypes(ClientDataSet &ds)
{
    ds.addField(u"INTEIRO"_s, FieldType::Integer);
    ds.addField(u"GRANDE"_s, FieldType::LargeInt);
    ds.addField(u"NOME"_s, FieldType::String, 60);
    ds.addField(u"VALOR"_s, FieldType::Float);
    ds.addField(u"ATIVO"_s, FieldType::Boolean);
    ds.addField(u"DATA"_s, FieldType::Date);
    ds.addField(u"MOMENTO"_s, FieldType::DateTime);
    ds.addField(u"TEXTO"_s, FieldType::Memo);
    ds.addField(u"BYTES"_s, FieldType::Blob);
    ds.addField(u"NOME COM ESPAÇO"_s, FieldType::String, 5);
    ds.addField(u"SEM_TAMANHO"_s, FieldType::String);
    ds.createDataSet();
    return &ds;
}

// The current record's values in fieldNames() order. The cursor does not move.
QVariantList rowValues(const ClientDataSet &ds)
{
    QVariantList values;
    for (const QString &name : ds.fieldNames())
        values << ds.value(name);
    return values;
}

} // namespace

// The whole packet is compared byte for byte, so any change in attribute order, spacing or
// escaping fails here. TIPO is never set, and the expected ROW has no TIPO attribute at all: a
// null is written as an absent attribute.
void TestXmlDataPacket::writesTheStandardForm()
{
    // The dataset's name does not appear in the expected output.
    ClientDataSet ds(u"CdsAssinatura"_s);
    ds.addField(u"COD_EMPRESA"_s, FieldType::String, 6);
    ds.addField(u"FAZ_ESQUERDA"_s, FieldType::Boolean);
    ds.addField(u"TIPO"_s, FieldType::Integer);
    ds.addField(u"VALOR"_s, FieldType::Float);
    ds.addField(u"DATA"_s, FieldType::Date);
    ds.addField(u"MOMENTO"_s, FieldType::DateTime);
    ds.addField(u"OBS"_s, FieldType::Memo);
    ds.createDataSet();
    ds.append();
    ds.setValue(u"COD_EMPRESA"_s, u"0"_s);
    ds.setValue(u"FAZ_ESQUERDA"_s, true);
    ds.setValue(u"VALOR"_s, 2.5);
    ds.setValue(u"DATA"_s, QDate(2019, 3, 31));
    ds.setValue(u"MOMENTO"_s, QDateTime(QDate(2019, 3, 31), QTime(0, 0)));
    // The ampersand and double quotes in this value must come out as &amp; and &quot;.
    ds.setValue(u"OBS"_s, u"A & \"B\""_s);
    ds.post();

    // No encoding declaration and no line breaks are expected, and an empty PARAMS element is
    // written even without a change log. The memo field is declared as bin.hex with SUBTYPE Text.
    const QByteArray expected
        = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
          "<FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/>"
          "<FIELD attrname=\"FAZ_ESQUERDA\" fieldtype=\"boolean\"/>"
          "<FIELD attrname=\"TIPO\" fieldtype=\"i4\"/>"
          "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>"
          "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
          "<FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>"
          "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
          "</FIELDS><PARAMS/></METADATA><ROWDATA>"
          "<ROW COD_EMPRESA=\"0\" FAZ_ESQUERDA=\"TRUE\" VALOR=\"2.5\" DATA=\"20190331\" "
          "MOMENTO=\"20190331T00:00:00000\" OBS=\"A &amp; &quot;B&quot;\"/>"
          "</ROWDATA></DATAPACKET>";
    QCOMPARE(ds.saveToXml(), expected);
}

// Three rows go through saveToXml and loadFromXml: one full row, one all null, and one with empty
// texts. The test then checks that the field definitions and every value come back.
void TestXmlDataPacket::roundTripKeepsEveryTypeAndNull()
{
    ClientDataSet source(u"origem"_s);
    makeAllTypes(source);
    source.append();
    source.setValue(u"INTEIRO"_s, -7);
    source.setValue(u"GRANDE"_s, qint64(1) << 40);
    source.setValue(u"NOME"_s, u"JOSÉ \"Zé\" <&> 'x' – “aspas”"_s);
    // A sum with no short decimal form checks that floats are written precisely enough to read
    // back equal.
    source.setValue(u"VALOR"_s, 0.1 + 0.2);
    source.setValue(u"ATIVO"_s, false);
    source.setValue(u"DATA"_s, QDate(1999, 12, 31));
    source.setValue(u"MOMENTO"_s, QDateTime(QDate(2019, 3, 31), QTime(13, 4, 5, 67)));
    source.setValue(u"TEXTO"_s, u"linha 1\r\nlinha 2\ttab  "_s);
    // The bytes include a NUL and 0xFF, so the blob cannot be carried as plain text.
    source.setValue(u"BYTES"_s, QByteArray("\x00\x01\xFF", 3));
    source.setValue(u"NOME COM ESPAÇO"_s, u"abc"_s);
    source.setValue(u"SEM_TAMANHO"_s, QString(300, u'z'));
    source.post();
    source.append(); // a row of nulls
    source.post();
    source.append(); // empty texts are not nulls
    source.setValue(u"NOME"_s, u""_s);
    source.setValue(u"TEXTO"_s, u""_s);
    source.post();

    ClientDataSet copy(u"copia"_s);
    copy.loadFromXml(source.saveToXml());
    QCOMPARE(copy.fieldNames(), source.fieldNames());
    // The loop stops before the last field, index 10, whose size is not expected to equal the
    // source's. It goes from none declared to the longest value written.
    for (int i = 0; i < source.fieldCount() - 1; ++i) {
        QCOMPARE(copy.fieldDef(i).type, source.fieldDef(i).type);
        QCOMPARE(copy.fieldDef(i).size, source.fieldDef(i).size);
    }
    QCOMPARE(copy.fieldDef(10).size, 300); // a text field without a size declares its longest value
    QCOMPARE(copy.recordCount(), 3);
    for (source.first(), copy.first(); !source.eof(); source.next(), copy.next())
        QCOMPARE(rowValues(copy), rowValues(source));
    copy.first();
    // The second record is the all-null row. The third shows that an empty text reads back as
    // empty, not null, while its unset fields stay null.
    copy.next();
    QVERIFY(copy.isNull(u"NOME"_s));
    copy.next();
    QVERIFY(!copy.isNull(u"NOME"_s));
    QVERIFY(copy.isNull(u"INTEIRO"_s));
}

// Loads a packet with extra attributes from other writers and checks the types the reader maps
// them to. i2 becomes Integer, "fixed" becomes Float and dateTime becomes DateTime. It then
// filters, edits and saves.
void TestXmlDataPacket::readsAStoredSignatureConfiguration()
{
    ClientDataSet ds(u"CdsAssinatura"_s);
    ds.loadFromXml(signaturePacket);
    QVERIFY(ds.active());
    QCOMPARE(ds.fieldNames(),
        (QStringList { u"COD_EMPRESA"_s, u"FAZ_ESQUERDA"_s, u"NOME_ESQUERDA"_s, u"CARGO_ESQUERDA"_s,
            u"TIPO_ESQUERDA"_s, u"VALOR"_s, u"ALTERADO"_s }));
    QCOMPARE(ds.fieldDef(0).type, FieldType::String);
    QCOMPARE(ds.fieldDef(0).size, 6);
    QCOMPARE(ds.fieldDef(1).type, FieldType::Boolean);
    QCOMPARE(ds.fieldDef(4).type, FieldType::Integer);
    QCOMPARE(ds.fieldDef(5).type, FieldType::Float);
    QCOMPARE(ds.fieldDef(6).type, FieldType::DateTime);
    QCOMPARE(ds.recordCount(), 2);

    ds.first();
    QCOMPARE(ds.asString(u"COD_EMPRESA"_s), u"0"_s);
    QCOMPARE(ds.fieldByName(u"FAZ_ESQUERDA"_s).asBoolean(), true);
    QCOMPARE(ds.asString(u"NOME_ESQUERDA"_s), u"MARIA DA CONCEIÇÃO"_s);
    QCOMPARE(ds.asInteger(u"TIPO_ESQUERDA"_s), 1);
    QCOMPARE(ds.asFloat(u"VALOR"_s), 1234.56);
    QCOMPARE(ds.fieldByName(u"ALTERADO"_s).asDateTime(), QDateTime(QDate(2019, 3, 31), QTime(0, 0)));

    // The filter keeps only the record whose COD_EMPRESA is "12", one of the two, and recordCount
    // counts only visible records.
    ds.setFilter(u" COD_EMPRESA = '12'"_s);
    ds.setFiltered(true);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.fieldByName(u"FAZ_ESQUERDA"_s).asBoolean(), false);
    // The second ROW has no NOME_ESQUERDA attribute, so the field reads as null.
    QVERIFY(ds.isNull(u"NOME_ESQUERDA"_s));

    // Edited and saved, it reads back the same.
    ds.edit();
    ds.setValue(u"NOME_ESQUERDA"_s, u"JOÃO"_s);
    ds.post();
    ClientDataSet again;
    // The packet is saved while the filter is on, yet the reload holds both records. The save is
    // expected to include rows hidden by the filter.
    again.loadFromXml(ds.saveToXml());
    QVERIFY(again.locate(u"COD_EMPRESA"_s, u"12"_s));
    QCOMPARE(again.asString(u"NOME_ESQUERDA"_s), u"JOÃO"_s);
    QCOMPARE(again.recordCount(), 2);
}

// The same name is stored in UTF-8 and in Windows-1252, under declarations that are missing,
// correct or wrong. Each row expects the reader to recover exactly the same string.
void TestXmlDataPacket::encodings_data()
{
    QTest::addColumn<QByteArray>("packet");

    const QString name = u"CONCEIÇÃO – “SECRETÁRIO” €"_s;
    // Builds a one-field packet from a prolog (declaration or byte order mark) and the raw bytes
    // of the value.
    const auto packet = [](const QByteArray &declaration, const QByteArray &value) {
        return declaration
            + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" "
              "WIDTH=\"60\"/>"
              "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOME=\""
            + value + "\"/></ROWDATA></DATAPACKET>";
    };
    const QByteArray utf8 = name.toUtf8();
    // The same text in Windows-1252: the dash, the curly quotes and the euro sign are 0x80-0x9F.
    const QByteArray cp1252 = "CONCEI\xC7\xC3O \x96 \x93SECRET\xC1RIO\x94 \x80";

    QTest::newRow("UTF-8 declared") << packet(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", utf8);
    QTest::newRow("UTF-8 undeclared") << packet("<?xml version=\"1.0\" standalone=\"yes\"?>", utf8);
    QTest::newRow("UTF-8 with byte order mark")
        << packet("\xEF\xBB\xBF<?xml version=\"1.0\" standalone=\"yes\"?>", utf8);
    // With no declaration at all, the packet starts directly at DATAPACKET.
    QTest::newRow("UTF-8 without declaration") << packet("", utf8);
    // The declaration says nothing about the encoding and the bytes are not valid UTF-8, so the
    // reader has to decode them some other way.
    QTest::newRow("Windows-1252 undeclared") << packet("<?xml version=\"1.0\" standalone=\"yes\"?>", cp1252);
    QTest::newRow("Windows-1252 declared") << packet("<?xml version='1.0' encoding='windows-1252'?>", cp1252);
    // The value has the same bytes as the Windows-1252 rows. The expected string still holds the
    // dash, curly quotes and euro sign.
    QTest::newRow("Latin-1 declared") << packet("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", cp1252);
    // The declaration claims UTF-8, but the test still expects the correct text.
    QTest::newRow("declared UTF-8 but is not")
        << packet("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", cp1252);
}

void TestXmlDataPacket::encodings()
{
    QFETCH(QByteArray, packet);
    ClientDataSet ds;
    ds.loadFromXml(packet);
    ds.first();
    QCOMPARE(ds.asString(u"NOME"_s), u"CONCEIÇÃO – “SECRETÁRIO” €"_s);
}

// Each row is a packet that loadFromXml must refuse. Most are built from head, field, middle and
// tail with one piece broken or missing.
void TestXmlDataPacket::badPacketsAreRefused_data()
{
    QTest::addColumn<QByteArray>("packet");

    const QByteArray head
        = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    const QByteArray field = "<FIELD attrname=\"N\" fieldtype=\"i4\"/>";
    const QByteArray middle = "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    const QByteArray tail = "</ROWDATA></DATAPACKET>";

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("isto não é XML");
    QTest::newRow("truncated in a row") << (head + field + middle + "<ROW N=\"1\"/><ROW N=");
    // The packet ends after ROWDATA, with no closing DATAPACKET tag.
    QTest::newRow("truncated before the end") << (head + field + middle + "<ROW N=\"1\"/></ROWDATA>");
    QTest::newRow("another root element") << QByteArray("<?xml version=\"1.0\"?><CONFIG><A/></CONFIG>");
    QTest::newRow("no field definitions")
        << QByteArray("<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>");
    // The elements are well formed, but ROWDATA comes before METADATA. The order of the two
    // sections must be enforced.
    QTest::newRow("rows before the fields")
        << QByteArray("<DATAPACKET><ROWDATA><ROW N=\"1\"/></ROWDATA>"
                      "<METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
                      "</FIELDS></METADATA></DATAPACKET>");
    QTest::newRow("unknown field type")
        << (head + "<FIELD attrname=\"N\" fieldtype=\"nested\"/>" + middle + tail);
    QTest::newRow("text field without width")
        << (head + "<FIELD attrname=\"N\" fieldtype=\"string\"/>" + middle + tail);
    QTest::newRow("field without name") << (head + "<FIELD fieldtype=\"i4\"/>" + middle + tail);
    QTest::newRow("repeated field") << (head + field + field + middle + tail);
    QTest::newRow("integer that is not") << (head + field + middle + "<ROW N=\"1x\"/>" + tail);
    // The value is read as YYYYMMDD. 20191340 has month 13 and day 40, so it must be refused.
    QTest::newRow("bad date") << (head + "<FIELD attrname=\"N\" fieldtype=\"date\"/>" + middle
        + "<ROW N=\"20191340\"/>" + tail);
    // "SIM" is refused, while booleansInAnyCase shows that "0" is accepted as false.
    QTest::newRow("bad boolean") << (head + "<FIELD attrname=\"N\" fieldtype=\"boolean\"/>" + middle
        + "<ROW N=\"SIM\"/>" + tail);
    QTest::newRow("bad base64") << (head + "<FIELD attrname=\"N\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
        + middle + "<ROW N=\"@@@\"/>" + tail);
    QTest::newRow("garbage after the end") << (head + field + middle + tail + "<ROW/>");
}

void TestXmlDataPacket::badPacketsAreRefused()
{
    QFETCH(QByteArray, packet);

    ClientDataSet ds(u"CdsAssinatura"_s);
    ds.loadFromXml(signaturePacket);
    ds.setIndexFieldNames(u"COD_EMPRESA"_s);
    ds.last();
    const QByteArray before = ds.saveToXml();

    try {
        ds.loadFromXml(packet);
        // QFAIL returns from the test, so this line is reached only if loadFromXml did not throw.
        QFAIL("a bad packet was accepted");
    } catch (const EnsinoError &error) {
        // Every refusal carries the same message prefix, so callers can tell a bad packet from
        // other errors.
        QVERIFY2(
            error.message().startsWith(u"Pacote XML de dados inválido: "_s), qPrintable(error.message()));
    }
    QCOMPARE(ds.saveToXml(), before);
    QVERIFY(ds.active());
    QCOMPARE(ds.asString(u"COD_EMPRESA"_s), u"12"_s); // the cursor did not move
}

// Loading replaces the fields and rows but keeps the filter text and its on state. The filter is
// then applied to the new rows.
void TestXmlDataPacket::loadingReplacesStructureAndKeepsFilter()
{
    ClientDataSet ds(u"CdsAssinatura"_s);
    ds.addField(u"COD_EMPRESA"_s, FieldType::String, 6);
    ds.addField(u"ANTIGO"_s, FieldType::Integer);
    ds.createDataSet();
    ds.append();
    ds.setValue(u"COD_EMPRESA"_s, u"99"_s);
    ds.post();
    ds.setFilter(u" COD_EMPRESA = '0'"_s);
    ds.setFiltered(true);

    ds.loadFromXml(signaturePacket);
    // The old field and its row "99" are gone. Of the packet's two rows, the kept filter shows
    // only COD_EMPRESA "0".
    QCOMPARE(ds.fieldIndex(u"ANTIGO"_s), -1);
    QVERIFY(ds.filtered());
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.asString(u"CARGO_ESQUERDA"_s), u"PREFEITA"_s);

    // A filter on a field the packet lacks refuses the packet while it is switched on.
    ds.setFilter(u"TIPO_ESQUERDA = 1"_s);
    ClientDataSet other;
    other.addField(u"COD_EMPRESA"_s, FieldType::String, 6);
    other.createDataSet();
    // The packet has no TIPO_ESQUERDA field, so the active filter cannot apply and the load is
    // refused. The earlier seven fields stay in place.
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.loadFromXml(other.saveToXml()));
    QCOMPARE(ds.fieldCount(), 7);
    ds.setFiltered(false);
    // With the filter off, the same packet loads. Switching the filter back on then throws and
    // leaves filtered() false.
    ds.loadFromXml(other.saveToXml());
    QCOMPARE(ds.fieldCount(), 1);
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.setFiltered(true));
    QVERIFY(!ds.filtered());
}

namespace {

// A packet with one text field N and one integer K, its rows given as attribute texts.
QByteArray nkPacket(const QByteArray &params, const QList<QByteArray> &rows)
{
    // params is pasted raw into the PARAMS tag, so an empty value gives "<PARAMS />". Each entry
    // of rows becomes the attributes of one ROW element.
    QByteArray packet = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                        "<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"20\"/>"
                        "<FIELD attrname=\"K\" fieldtype=\"i4\"/></FIELDS><PARAMS "
        + params + "/></METADATA><ROWDATA>";
    for (const QByteArray &row : rows)
        packet += "<ROW " + row + "/>";
    return packet + "</ROWDATA></DATAPACKET>";
}

// The N value of each visible record, in order. It moves the cursor to eof.
QStringList names(ClientDataSet &ds)
{
    QStringList result;
    for (ds.first(); !ds.eof(); ds.next())
        result << ds.asString(u"N"_s);
    return result;
}

} // namespace

// Other writers of the format spell the attributes in lower case ("width", "subtype") or
// otherwise; a row attribute that differs from the field's name only in case still names it.
void TestXmlDataPacket::attributeNamesInAnyCase()
{
    // The element names are lower case too. AttrName and FieldType are mixed case, and the type
    // value "String" is capitalised. The row writes obs for OBS and CPF for Cpf.
    const QByteArray packet = "<?xml version=\"1.0\"?><datapacket Version=\"2.0\"><metadata><fields>"
                              "<field AttrName=\"NOME\" FieldType=\"String\" width=\"30\"/>"
                              "<field attrname=\"OBS\" fieldtype=\"bin.hex\" subtype=\"Text\"/>"
                              "<field attrname=\"Cpf\" fieldtype=\"string\" Width=\"11\"/>"
                              "</fields><params/></metadata><rowdata>"
                              "<row NOME=\"ANA\" obs=\"texto\" CPF=\"123\"/></rowdata></datapacket>";
    ClientDataSet ds;
    ds.loadFromXml(packet);
    QCOMPARE(ds.fieldCount(), 3);
    QCOMPARE(ds.fieldDef(0).size, 30);
    QCOMPARE(ds.fieldDef(1).type, FieldType::Memo);
    QCOMPARE(ds.fieldDef(2).size, 11);
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.asString(u"NOME"_s), u"ANA"_s);
    QCOMPARE(ds.asString(u"OBS"_s), u"texto"_s);
    // The field keeps the name spelled in its FIELD element, "Cpf", and not the row's "CPF".
    QCOMPARE(ds.asString(u"Cpf"_s), u"123"_s);
}

void TestXmlDataPacket::changeLogIsApplied_data()
{
    QTest::addColumn<QByteArray>("packet");
    // expected is the N of each record left after the history is applied, in order.
    QTest::addColumn<QStringList>("expected");

    // As the format's writers leave an edited dataset: the value before an edit (RowState 1)
    // followed by the edited row (8), a deleted row (2), an inserted one (4).
    QTest::newRow("edit, delete, insert by RowState") << nkPacket("CHANGE_LOG=\"3 2 8 4 4 2 5 0 4\"",
        { "N=\"A\" K=\"1\"", "RowState=\"1\" N=\"ANTIGO\" K=\"2\"", "RowState=\"8\" N=\"NOVO\" K=\"2\"",
            "RowState=\"2\" N=\"APAGADO\" K=\"3\"", "RowState=\"4\" N=\"INCLUIDO\" K=\"4\"" })
                                                      << QStringList { u"A"_s, u"NOVO"_s, u"INCLUIDO"_s };
    // With no change log, a RowState of 3 alone is enough to drop the row.
    QTest::newRow("deleted original (RowState 3)")
        << nkPacket("", { "RowState=\"3\" N=\"APAGADO\"", "N=\"FICA\"" }) << QStringList { u"FICA"_s };
    // No row carries a RowState, so only the change log can mark ANTES as the old value and
    // APAGADO as deleted. Only DEPOIS and FICA remain.
    QTest::newRow("change log without row states") << nkPacket(
        "CHANGE_LOG=\"2 1 8 3 3 2\"", { "N=\"ANTES\"", "N=\"DEPOIS\"", "N=\"APAGADO\"", "N=\"FICA\"" })
                                                   << QStringList { u"DEPOIS"_s, u"FICA"_s };
    // The RowState attribute name is matched in any case, like the other attribute names.
    QTest::newRow("lower-case rowstate")
        << nkPacket("", { "rowstate=\"1\" N=\"ANTES\"", "rowstate=\"8\" N=\"DEPOIS\"" })
        << QStringList { u"DEPOIS"_s };
    // RowState 12 is the sum of the inserted (4) and edited (8) states named above, and the row
    // must be kept as a current record.
    QTest::newRow("inserted then edited") << nkPacket("CHANGE_LOG=\"1 0 4 1 0 8\"",
        { "RowState=\"12\" N=\"NOVO\"" }) << QStringList { u"NOVO"_s };
}

// Deleted rows and the values before an edit are history, not records: the signature of a
// previous signer must not come back.
void TestXmlDataPacket::changeLogIsApplied()
{
    QFETCH(QByteArray, packet);
    QFETCH(QStringList, expected);
    ClientDataSet ds;
    ds.loadFromXml(packet);
    QCOMPARE(names(ds), expected);
    // Saved again, the history is gone and the same rows come back.
    ClientDataSet again;
    // The saved packet must give the same names, so saveToXml writes only the current rows and no
    // history.
    again.loadFromXml(ds.saveToXml());
    QCOMPARE(names(again), expected);
}

// Booleans are read in any case and with blanks around them. "0" reads as false.
void TestXmlDataPacket::booleansInAnyCase()
{
    const QByteArray packet
        = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"B\" fieldtype=\"boolean\"/>"
          "</FIELDS></METADATA><ROWDATA><ROW B=\"True\"/><ROW B=\"false\"/><ROW B=\"TRUE\"/>"
          "<ROW B=\" tRuE \"/><ROW B=\"0\"/></ROWDATA></DATAPACKET>";
    ClientDataSet ds;
    ds.loadFromXml(packet);
    QList<bool> values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.value(u"B"_s).toBool();
    QCOMPARE(values, (QList<bool> { true, false, true, true, false }));
}

// Every character a text can hold comes back: line ends and tabs (which attribute
// normalisation would turn into blanks) and the control characters XML cannot carry.
void TestXmlDataPacket::controlCharactersSurvive()
{
    QString text = u"a\tb\nc\r\nd "_s;
    // Every control character from 1 to 0x1F is appended. NUL is left out because c starts at 1.
    for (char16_t c = 1; c < 0x20; ++c)
        text += QChar(c);
    // The escape itself, alone and before what it escapes, and characters near it.
    text += u"\uE000 \uE000\uE001 \uE001 \u2401 fim\uE000"_s;
    ClientDataSet source;
    source.addField(u"T"_s, FieldType::String, 200);
    source.addField(u"M"_s, FieldType::Memo);
    source.createDataSet();
    source.append();
    source.setValue(u"T"_s, text);
    source.setValue(u"M"_s, text);
    source.post();
    const QByteArray packet = source.saveToXml();
    // Tab, line feed and carriage return must be written as numeric character references. Written
    // literally, they would turn into blanks when the attribute is read.
    QVERIFY2(
        packet.contains("&#9;") && packet.contains("&#10;") && packet.contains("&#13;"), packet.constData());
    ClientDataSet copy;
    copy.loadFromXml(packet);
    // T is compared with what the source itself returns for it, while the memo M must equal the
    // original text exactly.
    QCOMPARE(copy.asString(u"T"_s), source.asString(u"T"_s));
    QCOMPARE(copy.asString(u"M"_s), text);
}

// Packets whose change log or RowState cannot be applied. Each must be refused, not partly loaded.
void TestXmlDataPacket::badChangeLogsAreRefused_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::newRow("incomplete") << nkPacket("CHANGE_LOG=\"1 0\"", { "N=\"A\"" });
    // The log names a row beyond the single row in the packet.
    QTest::newRow("row that does not exist") << nkPacket("CHANGE_LOG=\"9 1 8\"", { "N=\"A\"" });
    QTest::newRow("not a number") << nkPacket("CHANGE_LOG=\"1 x 8\"", { "N=\"A\"" });
    // A RowState that is not a number is refused like a bad change log.
    QTest::newRow("bad RowState") << nkPacket("", { "RowState=\"x\" N=\"A\"" });
}

void TestXmlDataPacket::badChangeLogsAreRefused()
{
    QFETCH(QByteArray, packet);
    ClientDataSet ds;
    QVERIFY_THROWS_EXCEPTION(EnsinoError, ds.loadFromXml(packet));
}

QTEST_GUILESS_MAIN(TestXmlDataPacket)
#include "tst_xmldatapacket.moc"
