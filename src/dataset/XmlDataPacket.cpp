/*
 * Reads and writes the client-dataset XML data packet. read() first turns the bytes into UTF-8
 * without an encoding declaration and checks the DATAPACKET root. It then collects the field
 * definitions from METADATA/FIELDS and the CHANGE_LOG from PARAMS, and parses each ROW against
 * those fields. Finally it marks rows through the change log and keeps only the current ones.
 * write() picks an attribute name for each field that XML accepts, declares each field's type and
 * width, and writes one ROW per record with null values left out. Both sides share the type
 * mapping, the value text formats and the private-use escaping of control characters, which the
 * reading side undoes.
 */
#include "XmlDataPacket.h"

#include "EnsinoError.h"
#include "FieldValue.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Dates are written and read as eight digits, e.g. 31 January 2024 as 20240131; parseValue also
// accepts a DateTime given as a date alone in this form.
const QString dateFormat = u"yyyyMMdd"_s;
// zzz is Qt's three-digit milliseconds, so 10:20:30.500 is written as 20240131T10:20:30500;
// parseValue falls back to the form without them.
const QString dateTimeFormat = u"yyyyMMddTHH:mm:sszzz"_s;

// A name with a space, an accented letter or a leading digit fails, and write() then gives the
// field a made-up attribute name.
bool isXmlName(const QString &name)
{
    static const QRegularExpression pattern(u"^[A-Za-z_][A-Za-z0-9_.\\-]*$"_s);
    return pattern.match(name).hasMatch();
}

// Each byte gives exactly one character, so the result has the input's length. Bytes 0x80-0x9F go
// through the table and every other byte keeps its Latin-1 value. No byte can fail, which is why
// this is the fallback for anything that is not valid UTF-8.
QString windows1252ToString(const QByteArray &bytes)
{
    // Only 0x80-0x9F differ from Latin-1.
    static const char16_t high[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
        0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D,
        0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(high[byte - 0x80]) : QChar(char16_t(byte));
    }
    return text;
}

// Every packet fault becomes an EnsinoError with this fixed prefix; this overload is for faults
// found outside the XML reader, so it gives no position.
[[noreturn]] void packetError(const QString &reason)
{
    throw EnsinoError(u"Pacote XML de dados inválido: %1"_s.arg(reason));
}

// Adds the reader's current line and column, so the message points near the element being read
// when the fault was found.
[[noreturn]] void packetError(const QXmlStreamReader &reader, const QString &reason)
{
    throw EnsinoError(u"Pacote XML de dados inválido: %1 (linha %2, coluna %3)"_s.arg(reason)
                          .arg(reader.lineNumber())
                          .arg(reader.columnNumber()));
}

// The packet as UTF-8 bytes without an encoding declaration, whatever it came in.
QByteArray normalisedUtf8(const QByteArray &packet)
{
    // A UTF-16 byte order mark, little- or big-endian, picks the decoder. The two mark bytes are
    // cut off before decoding, and an invalid sequence rejects the packet.
    if (packet.startsWith("\xFF\xFE") || packet.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(
            packet.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        QString text = decoder.decode(packet.mid(2));
        if (decoder.hasError())
            packetError(u"texto UTF-16 com bytes inválidos"_s);
        return text.toUtf8();
    }
    // A UTF-8 byte order mark is dropped so that the declaration, if there is one, starts the
    // bytes the pattern looks at.
    QByteArray bytes = packet.startsWith("\xEF\xBB\xBF") ? packet.mid(3) : packet;

    // Group 1 is the whole encoding pseudo-attribute with its leading spaces, so it can be cut
    // out; group 3 is the encoding name. The backreference makes the closing quote match the
    // opening one.
    static const QRegularExpression declaration(
        u"^\\s*<\\?xml[^>]*?(\\s+encoding\\s*=\\s*([\"'])([^\"']*)\\2)"_s);
    // Reading the first 256 bytes as Latin-1 gives exactly one character per byte, so the match
    // positions are byte offsets and can cut the byte array directly.
    const QString head = QString::fromLatin1(bytes.left(256));
    const QRegularExpressionMatch match = declaration.match(head);
    QString declared;
    if (match.hasMatch()) {
        declared = match.captured(3).trimmed().toLower();
        // The encoding pseudo-attribute goes: the bytes handed on are always UTF-8.
        bytes.remove(match.capturedStart(1), match.capturedLength(1));
    }

    QString text;
    // With no declared encoding the bytes are taken as UTF-8, as in XML itself.
    const bool declaredUtf8 = declared.isEmpty() || declared == "utf-8"_L1 || declared == "utf8"_L1;
    if (declaredUtf8) {
        // Stateless decoding checks the whole buffer in one call. Only the error flag matters:
        // valid UTF-8 is handed on as the original bytes, without re-encoding.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = decoder.decode(bytes);
        if (!decoder.hasError())
            return bytes;
    }
    // Windows-1252 covers Latin-1 as well; anything else declared is read the same way.
    text = windows1252ToString(bytes);
    return text.toUtf8();
}

// Element names are matched without regard to case, e.g. <row> or <Row> for ROW.
bool sameName(QStringView a, QLatin1StringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Attribute names as other writers of the format spell them: "width" or "WIDTH", "rowstate".
// An exact match wins over one that differs only in case.
QStringView attribute(const QXmlStreamAttributes &attributes, QStringView name, bool *found = nullptr)
{
    // Remembers the first case-insensitive match but keeps looking for an exact one. With
    // attributes Width and WIDTH, asking for WIDTH returns the second.
    const QXmlStreamAttribute *nearest = nullptr;
    for (const QXmlStreamAttribute &candidate : attributes) {
        if (candidate.name() == name) {
            nearest = &candidate;
            break;
        }
        if (!nearest && candidate.name().compare(name, Qt::CaseInsensitive) == 0)
            nearest = &candidate;
    }
    // An absent attribute and an empty one both give an empty view. Only found tells them apart,
    // which readRows needs in order to keep a missing value null.
    if (found)
        *found = nearest != nullptr;
    return nearest ? nearest->value() : QStringView();
}

// Control characters that XML 1.0 cannot carry even as character references travel escaped in
// the private-use area: U+E000 followed by U+E000 + the character; U+E000 itself is doubled.
// Tab, line feed and carriage return are written as character references, which attribute
// normalisation keeps.
constexpr char16_t Escape = 0xE000;

// True for U+0001-U+001F except tab, line feed and carriage return. U+0000 is not included and
// passes through paraXml unchanged.
bool controleSemReferencia(char16_t c)
{
    return c > 0 && c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
}

// Returns the text itself when nothing needs escaping. Otherwise U+0007, for example, becomes
// U+E000 U+E007, and a literal U+E000 becomes two of them, so deXml can tell an escape from real
// text.
QString paraXml(const QString &text)
{
    const bool precisa = std::any_of(text.cbegin(), text.cend(),
        [](QChar c) { return controleSemReferencia(c.unicode()) || c.unicode() == Escape; });
    if (!precisa)
        return text;
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (controleSemReferencia(c.unicode()))
            result.append(QChar(Escape)).append(QChar(char16_t(Escape + c.unicode())));
        else if (c.unicode() == Escape)
            result.append(QChar(Escape)).append(QChar(Escape));
        else
            result += c;
    }
    return result;
}

// Undoes paraXml. U+E000 U+E000 gives one U+E000, and U+E000 followed by the shifted form of an
// escaped control gives that control. Any other U+E000 is kept as it stands, e.g. a trailing one
// or one before U+E009, since tab is never escaped.
QString deXml(QStringView text)
{
    if (!text.contains(QChar(Escape)))
        return text.toString();
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Zero stands for "no next character"; it can never equal Escape nor fall in the escaped
        // range.
        const char16_t seguinte = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
        if (c == Escape && seguinte == Escape) {
            result += QChar(Escape);
            ++i;
        } else if (c == Escape && seguinte > Escape && seguinte < Escape + 0x20
            && controleSemReferencia(char16_t(seguinte - Escape))) {
            result += QChar(char16_t(seguinte - Escape));
            ++i;
        } else {
            result += QChar(c);
        }
    }
    return result;
}

// Pairs a field's definition with the attribute name its values use in ROW elements; the two names
// differ when the packet gave a fieldname.
struct PacketField {
    FieldDef def;
    QString attribute;
};

// Maps a packet fieldtype, in any case, to the dataset's type. ui4 goes to LargeInt because its
// top values do not fit an int. bin.hex becomes Memo only for subtype Text or WideText, and Blob
// otherwise. Any other type returns false.
bool parseFieldType(const QString &fieldType, const QString &subtype, FieldType *type)
{
    static const QHash<QString, FieldType> types = { { u"i1"_s, FieldType::Integer },
        { u"i2"_s, FieldType::Integer }, { u"i4"_s, FieldType::Integer }, { u"ui1"_s, FieldType::Integer },
        { u"ui2"_s, FieldType::Integer }, { u"ui4"_s, FieldType::LargeInt }, { u"i8"_s, FieldType::LargeInt },
        { u"ui8"_s, FieldType::LargeInt }, { u"string"_s, FieldType::String },
        { u"string.uni"_s, FieldType::String }, { u"r4"_s, FieldType::Float }, { u"r8"_s, FieldType::Float },
        { u"r10"_s, FieldType::Float }, { u"fixed"_s, FieldType::Float }, { u"fixedfmt"_s, FieldType::Float },
        { u"boolean"_s, FieldType::Boolean }, { u"date"_s, FieldType::Date },
        { u"datetime"_s, FieldType::DateTime }, { u"sqldatetime"_s, FieldType::DateTime } };
    const QString key = fieldType.toLower();
    if (key == "bin.hex"_L1) {
        const QString sub = subtype.toLower();
        *type = (sub == "text"_L1 || sub == "widetext"_L1) ? FieldType::Memo : FieldType::Blob;
        return true;
    }
    const auto found = types.constFind(key);
    if (found == types.cend())
        return false;
    *type = *found;
    return true;
}

// How a packet declares a field of each type: its fieldtype and, for the two kinds of binary
// hex, the SUBTYPE that tells text from bytes. parseFieldType() reads these back.
struct TipoNoPacote {
    QLatin1StringView fieldType;
    QLatin1StringView subtype;
};

// Blob is handled after the switch, so any value that no case returns from also comes out as
// binary hex.
TipoNoPacote tipoNoPacote(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return { "i4"_L1, {} };
    case FieldType::LargeInt:
        return { "i8"_L1, {} };
    case FieldType::String:
        return { "string"_L1, {} };
    case FieldType::Float:
        return { "r8"_L1, {} };
    case FieldType::Boolean:
        return { "boolean"_L1, {} };
    case FieldType::Date:
        return { "date"_L1, {} };
    case FieldType::DateTime:
        // Written as dateTime; parseFieldType lowercases the name, so it reads back as DateTime.
        return { "dateTime"_L1, {} };
    case FieldType::Memo:
        return { "bin.hex"_L1, "Text"_L1 };
    case FieldType::Blob:
        break;
    }
    return { "bin.hex"_L1, "Binary"_L1 };
}

// Converts one attribute text to the stored value. It sets ok to false when the text does not fit
// the field's type, and read() then rejects the packet.
QVariant parseValue(const QString &text, const FieldDef &field, bool *ok)
{
    *ok = true;
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // Both integer kinds parse as 64-bit first. An Integer outside int range, e.g. 3000000000,
        // is refused instead of wrapping.
        const qint64 number = text.trimmed().toLongLong(ok);
        if (!*ok)
            return {};
        if (field.type == FieldType::LargeInt)
            return QVariant(number);
        *ok = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        return QVariant(int(number));
    }
    case FieldType::Float: {
        double number = 0;
        *ok = FieldValue::parseNumber(text, &number);
        return QVariant(number);
    }
    case FieldType::Boolean: {
        const QString flag = text.trimmed().toUpper();
        if (flag == "TRUE"_L1 || flag == "1"_L1)
            return QVariant(true);
        if (flag == "FALSE"_L1 || flag == "0"_L1)
            return QVariant(false);
        *ok = false;
        return {};
    }
    case FieldType::Date: {
        // Only the first eight characters count, so a date written with a time part, e.g.
        // 20240131T00:00:00, still reads as 31 January 2024.
        const QDate date = QDate::fromString(text.trimmed().left(8), dateFormat);
        *ok = date.isValid();
        return QVariant(date);
    }
    case FieldType::DateTime: {
        const QString trimmed = text.trimmed();
        QDateTime moment = QDateTime::fromString(trimmed, dateTimeFormat);
        if (!moment.isValid())
            moment = QDateTime::fromString(trimmed, u"yyyyMMddTHH:mm:ss"_s);
        if (!moment.isValid()) {
            const QDate date = QDate::fromString(trimmed, dateFormat);
            if (date.isValid())
                moment = date.startOfDay();
        }
        *ok = moment.isValid();
        return QVariant(moment);
    }
    case FieldType::Blob: {
        // Any character outside the base64 alphabet aborts decoding and refuses the value.
        const auto decoded
            = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        *ok = bool(decoded);
        return QVariant(decoded.decoded);
    }
    case FieldType::String:
        // A text longer than the declared WIDTH is cut to it, e.g. width 5 turns abcdefg into
        // abcde; Memo values are never cut.
        if (field.size > 0 && text.size() > field.size)
            return QVariant(text.left(field.size));
        return QVariant(text);
    case FieldType::Memo:
        return QVariant(text);
    }
    return {};
}

// Gives the text a value is written as; each case produces a form that parseValue reads back.
QString valueText(const QVariant &value, FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(value.toLongLong());
    case FieldType::Float:
        // Shortest gives the fewest digits that still read back to the same double, e.g. 0.1
        // rather than 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Boolean:
        return value.toBool() ? u"TRUE"_s : u"FALSE"_s;
    case FieldType::Date:
        return value.toDate().toString(dateFormat);
    case FieldType::DateTime:
        return value.toDateTime().toString(dateTimeFormat);
    case FieldType::Blob:
        // Blobs are written as base64, the encoding parseValue decodes.
        return QString::fromLatin1(value.toByteArray().toBase64());
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    return value.toString();
}

// Reads the FIELD children of FIELDS in order and skips any other element. When fieldname is
// present and not empty it is the field's name, and attrname is the attribute its values use;
// without it, both come from attrname. A string needs a positive WIDTH. A name repeated regardless
// of case, e.g. Valor and VALOR, is refused.
void readFields(QXmlStreamReader &reader, std::vector<PacketField> &fields)
{
    QHash<QString, int> seen;
    while (reader.readNextStartElement()) {
        if (!sameName(reader.name(), "FIELD"_L1)) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        PacketField field;
        field.attribute = attribute(attributes, u"attrname").toString();
        bool hasFieldName = false;
        const QString fieldName = attribute(attributes, u"fieldname", &hasFieldName).toString();
        field.def.name = hasFieldName && !fieldName.isEmpty() ? fieldName : field.attribute;
        if (field.attribute.isEmpty() || field.def.name.isEmpty())
            packetError(reader, u"campo sem nome"_s);
        const QString fieldType = attribute(attributes, u"fieldtype").toString();
        if (!parseFieldType(fieldType, attribute(attributes, u"SUBTYPE").toString(), &field.def.type))
            packetError(reader, u"tipo '%1' do campo '%2' não suportado"_s.arg(fieldType, field.def.name));
        if (field.def.type == FieldType::String) {
            bool ok = false;
            field.def.size = attribute(attributes, u"WIDTH").toInt(&ok);
            if (!ok || field.def.size <= 0)
                packetError(reader, u"campo texto '%1' sem largura válida"_s.arg(field.def.name));
        }
        if (seen.contains(field.def.name.toUpper()))
            packetError(reader, u"campo '%1' repetido"_s.arg(field.def.name));
        seen.insert(field.def.name.toUpper(), 1);
        fields.push_back(field);
        // Moves to the FIELD's end tag, so the next readNextStartElement starts at its sibling.
        reader.skipCurrentElement();
    }
}

// Row states of the change log, as bits.
constexpr int RowOriginal = 1; // the value before an edit; the edited row follows it
// The same bit is the delete kind in CHANGE_LOG, and applyChangeLog tests it directly.
constexpr int RowDeleted = 2;

// A parsed ROW with its state bits, kept until applyChangeLog has run and read() decides whether
// it is shown.
struct PacketRow {
    std::vector<QVariant> values;
    int state = 0;
};

// Each ROW gets one slot per field, in field order. An absent attribute leaves the slot an invalid
// QVariant, which is how a null is stored.
void readRows(QXmlStreamReader &reader, const std::vector<PacketField> &fields, std::vector<PacketRow> &rows)
{
    while (reader.readNextStartElement()) {
        if (!sameName(reader.name(), "ROW"_L1)) {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        PacketRow row;
        row.values.resize(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            bool present = false;
            const QStringView raw = attribute(attributes, fields[i].attribute, &present);
            if (!present)
                continue;
            // Control characters are unescaped before parsing, so a string field gets them back as
            // they were written.
            const QString text = deXml(raw);
            bool ok = false;
            row.values[i] = parseValue(text, fields[i].def, &ok);
            if (!ok)
                packetError(reader, u"valor '%1' inválido para o campo '%2'"_s.arg(text, fields[i].def.name));
        }
        bool hasState = false;
        const QStringView state = attribute(attributes, u"RowState", &hasState);
        if (hasState) {
            bool ok = false;
            // RowState must be a non-negative integer; its bits combine with those applyChangeLog
            // sets later.
            row.state = state.trimmed().toInt(&ok);
            if (!ok || row.state < 0)
                packetError(reader, u"RowState '%1' inválido"_s.arg(state));
        }
        rows.push_back(std::move(row));
        reader.skipCurrentElement();
    }
}

// CHANGE_LOG: triples "row superseded kind" (1-based row numbers; kind 4 insert, 8 modify,
// 2 delete). A modify hides the row it supersedes, a delete hides its row.
void applyChangeLog(const QString &changeLog, std::vector<PacketRow> &rows, const QXmlStreamReader &reader)
{
    // Any whitespace separates the numbers. A count that is not a multiple of three, e.g. five
    // numbers, is refused.
    const QStringList parts = changeLog.simplified().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() % 3 != 0)
        packetError(reader, u"CHANGE_LOG incompleto"_s);
    // Row 0 means no row and gives null. A negative number or one past the row count rejects the
    // packet.
    const auto rowAt = [&](const QString &text) -> PacketRow * {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (!ok || number < 0 || number > qlonglong(rows.size()))
            packetError(reader, u"CHANGE_LOG com linha '%1' inexistente"_s.arg(text));
        return number == 0 ? nullptr : &rows[size_t(number - 1)];
    };
    for (qsizetype i = 0; i < parts.size(); i += 3) {
        PacketRow *changed = rowAt(parts.at(i));
        PacketRow *superseded = rowAt(parts.at(i + 1));
        bool ok = false;
        const int kind = parts.at(i + 2).toInt(&ok);
        if (!ok)
            packetError(reader, u"CHANGE_LOG com tipo '%1' inválido"_s.arg(parts.at(i + 2)));
        // For example, the triple 3 1 8 marks row 1 as the value before an edit, which hides it,
        // while row 3 stays shown. A modify naming its own row hides nothing.
        if ((kind & 8) && superseded && superseded != changed)
            superseded->state |= RowOriginal;
        // A delete hides both rows named, e.g. 4 2 2 hides rows 4 and 2. Kind 4, an insert, sets
        // no bit here.
        if (kind & RowDeleted) {
            if (changed)
                changed->state |= RowDeleted;
            if (superseded)
                superseded->state |= RowDeleted;
        }
    }
}

} // namespace

// Each row must hold one value per field, in field order, because values are taken by index
// (*row)[i].
QByteArray XmlDataPacket::write(
    const std::vector<FieldDef> &fields, const std::vector<const std::vector<QVariant> *> &rows)
{
    // A field whose name cannot be an XML attribute gets a made-up attribute name, and its own
    // name goes in "fieldname".
    QSet<QString> taken;
    // All field names, in upper case, are reserved first so a made-up name cannot collide with a
    // later field's real name. For example, fields "Valor Total" and F1 give F1_ to the first.
    for (const FieldDef &field : fields)
        taken.insert(field.name.toUpper());
    std::vector<QString> attributes;
    attributes.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        QString attribute = fields[i].name;
        if (!isXmlName(attribute)) {
            attribute = u"F%1"_s.arg(i + 1);
            // Compared in upper case, because the reader also finds attributes regardless of case.
            while (taken.contains(attribute.toUpper()))
                attribute += u'_';
            taken.insert(attribute.toUpper());
        }
        attributes.push_back(attribute);
    }

    QString body;
    QXmlStreamWriter writer(&body);
    writer.setAutoFormatting(false);
    writer.writeStartElement("DATAPACKET"_L1);
    writer.writeAttribute("Version"_L1, "2.0"_L1);
    writer.writeStartElement("METADATA"_L1);
    writer.writeStartElement("FIELDS"_L1);
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &field = fields[i];
        writer.writeEmptyElement("FIELD"_L1);
        writer.writeAttribute("attrname"_L1, attributes[i]);
        // fieldname is written only when it differs from the attribute, and readFields then takes
        // the name from it.
        if (attributes[i] != field.name)
            writer.writeAttribute("fieldname"_L1, field.name);
        const TipoNoPacote tipo = tipoNoPacote(field.type);
        writer.writeAttribute("fieldtype"_L1, tipo.fieldType);
        if (!tipo.subtype.isEmpty())
            writer.writeAttribute("SUBTYPE"_L1, tipo.subtype);
        // readFields refuses a string field without a positive WIDTH, so a width is always
        // written.
        if (field.type == FieldType::String) {
            qsizetype width = field.size;
            if (width <= 0) { // a field without a size declares its longest value
                // Starting at 1 keeps the width positive when every value is empty or null, or
                // when there are no rows.
                width = 1;
                for (const std::vector<QVariant> *row : rows)
                    width = std::max(width, (*row)[i].toString().size());
            }
            writer.writeAttribute("WIDTH"_L1, QString::number(width));
        }
    }
    writer.writeEndElement(); // FIELDS
    writer.writeEmptyElement("PARAMS"_L1);
    writer.writeEndElement(); // METADATA
    writer.writeStartElement("ROWDATA"_L1);
    for (const std::vector<QVariant> *row : rows) {
        writer.writeEmptyElement("ROW"_L1);
        for (size_t i = 0; i < fields.size(); ++i) {
            const QVariant &value = (*row)[i];
            // A null or invalid value writes no attribute, and readRows reads that back as null.
            if (value.isValid() && !value.isNull())
                writer.writeAttribute(attributes[i], paraXml(valueText(value, fields[i].type)));
        }
    }
    writer.writeEndElement(); // ROWDATA
    writer.writeEndElement(); // DATAPACKET
    // The declaration carries no encoding, so readers take the bytes as UTF-8, which toUtf8
    // produces.
    return "<?xml version=\"1.0\" standalone=\"yes\"?>" + body.toUtf8();
}

// The whole packet is checked before anything is returned; any fault throws, and no partial
// Content comes back.
XmlDataPacket::Content XmlDataPacket::read(const QByteArray &packet)
{
    // Whitespace-only input is refused before the XML reader is set up, with a message that has no
    // position.
    if (packet.trimmed().isEmpty())
        packetError(u"conteúdo vazio"_s);
    QXmlStreamReader reader(normalisedUtf8(packet));
    if (!reader.readNextStartElement()) {
        if (reader.hasError())
            packetError(reader, reader.errorString());
        packetError(reader, u"nenhum elemento"_s);
    }
    // The root is matched without regard to case.
    if (!sameName(reader.name(), "DATAPACKET"_L1))
        packetError(reader, u"o elemento principal é '%1' e não DATAPACKET"_s.arg(reader.name()));

    std::vector<PacketField> fields;
    std::vector<PacketRow> rows;
    QString changeLog;
    bool hasMetadata = false;
    // DATAPACKET's children may come in any order, except that ROWDATA must follow METADATA
    // because rows are parsed against the fields read so far. Unknown elements are skipped.
    while (reader.readNextStartElement()) {
        if (sameName(reader.name(), "METADATA"_L1)) {
            hasMetadata = true;
            while (reader.readNextStartElement()) {
                if (sameName(reader.name(), "FIELDS"_L1)) {
                    // If there are several FIELDS elements, they all append to the same list.
                    readFields(reader, fields);
                } else {
                    if (sameName(reader.name(), "PARAMS"_L1))
                        changeLog = attribute(reader.attributes(), u"CHANGE_LOG").toString();
                    reader.skipCurrentElement();
                }
            }
        } else if (sameName(reader.name(), "ROWDATA"_L1)) {
            if (!hasMetadata)
                packetError(reader, u"linhas antes da definição dos campos"_s);
            readRows(reader, fields, rows);
        } else {
            reader.skipCurrentElement();
        }
    }
    // Read to the end so that a truncated or trailing-garbage packet is noticed.
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    if (reader.hasError())
        packetError(reader, reader.errorString());
    // A packet whose METADATA holds no FIELD is refused here, after the reader's own errors have
    // been reported.
    if (!hasMetadata || fields.empty())
        packetError(u"não há definição de campos"_s);
    // The change log is applied only after every row is read, because its numbers can refer to any
    // row in ROWDATA.
    applyChangeLog(changeLog, rows, reader);

    Content content;
    for (PacketField &field : fields)
        content.fields.push_back(field.def);
    // What a reader of the format shows: the current rows, neither the values before an edit
    // nor deleted rows.
    for (PacketRow &row : rows) {
        // Both hidden kinds are dropped. RowState bits from the packet count the same as those set
        // by the change log.
        if (!(row.state & (RowOriginal | RowDeleted)))
            content.rows.push_back(std::move(row.values));
    }
    return content;
}
