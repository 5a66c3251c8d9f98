/*
 * Turns a statement's output message into values. reset() reads the column metadata once, filling
 * a Slot per column (type, character set, offsets, length) and an FbColumn description, and sizes
 * the buffer the server writes each row into. decode() and decodeColumn() convert from that buffer
 * slot by slot, reading blobs through the given attachment and transaction. bruto() points into
 * the same buffer, so its results, like the buffer, change with the next fetch. The decoder owns
 * the metadata reference and releases it on reset() or destruction.
 */
#include "FbRowDecoder.h"

#include "FbDecimal.h"

#include <QDateTime>
#include <cstring>

using namespace Firebird;

namespace {

template <typename T> T readAs(const unsigned char *data)
{
    T value;
    // memcpy reads a typed value from any offset of the byte buffer without alignment or aliasing
    // trouble.
    std::memcpy(&value, data, sizeof value);
    return value;
}

QDate decodeDate(ISC_DATE date)
{
    unsigned year = 0, month = 0, day = 0;
    FbApi::util()->decodeDate(date, &year, &month, &day);
    return QDate(int(year), int(month), int(day));
}

QTime decodeTime(ISC_TIME time)
{
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    FbApi::util()->decodeTime(time, &hours, &minutes, &seconds, &fractions);
    // Firebird counts time fractions in ten-thousandths of a second; dividing by 10 gives
    // milliseconds, e.g. 12345 becomes 1234 ms.
    return QTime(int(hours), int(minutes), int(seconds), int(fractions / 10));
}

QByteArray readBlob(IAttachment *attachment, ITransaction *transaction, ISC_QUAD id)
{
    FbApi::Status status;
    FbApi::Handle<IBlob> blob(attachment->openBlob(&status, transaction, &id, 0, nullptr));
    QByteArray bytes;
    char segment[32768];
    for (;;) {
        unsigned length = 0;
        // RESULT_SEGMENT means the 32 KiB buffer held only part of a segment, so reading goes on;
        // any other result than this or RESULT_OK ends the loop.
        const int result = blob->getSegment(&status, sizeof segment, segment, &length);
        if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
            break;
        bytes.append(segment, qsizetype(length));
    }
    blob->close(&status);
    FbApi::consumed(blob); // the close released it
    return bytes;
}

FbColumn::Kind kindOf(unsigned type, int subType, int scale)
{
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
        // A negative scale marks NUMERIC/DECIMAL stored as an integer: NUMERIC(9,2) arrives as
        // SQL_LONG with scale -2 and becomes Decimal.
        return scale < 0 ? FbColumn::Kind::Decimal : FbColumn::Kind::Integer;
    case SQL_INT64:
        return scale < 0 ? FbColumn::Kind::Decimal : FbColumn::Kind::LargeInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FbColumn::Kind::Double;
    case SQL_BLOB:
        return subType == 1 ? FbColumn::Kind::TextBlob : FbColumn::Kind::Blob;
    case SQL_TYPE_DATE:
        return FbColumn::Kind::Date;
    case SQL_TYPE_TIME:
        return FbColumn::Kind::Time;
    case SQL_TIMESTAMP:
        return FbColumn::Kind::Timestamp;
    case SQL_BOOLEAN:
        return FbColumn::Kind::Boolean;
    default: // CHAR, VARCHAR and the untyped NULL of "select null ..."
        return FbColumn::Kind::Text;
    }
}

} // namespace

FbRowDecoder::~FbRowDecoder()
{
    FbApi::releaseQuietly(m_metadata);
}

void FbRowDecoder::reset(IMessageMetadata *metadata)
{
    // Releases the previous statement's metadata and empties all per-column state, so a null
    // metadata leaves a decoder with no columns and a null buffer.
    FbApi::releaseQuietly(m_metadata);
    m_metadata = metadata;
    m_buffer.clear();
    m_columns.clear();
    m_slots.clear();
    if (!metadata)
        return;
    FbApi::Status status;
    const unsigned count = metadata->getCount(&status);
    m_buffer.assign(metadata->getMessageLength(&status), 0);
    for (unsigned i = 0; i < count; ++i) {
        Slot slot;
        // The low bit of a Firebird type code only flags a nullable column; clearing it lets each
        // type be matched by one case.
        slot.type = metadata->getType(&status, i) & ~1u;
        // The low byte is the character set id; the high byte carries the collation, which
        // decoding does not use.
        slot.charset = metadata->getCharSet(&status, i) & 0xFFu;
        slot.offset = metadata->getOffset(&status, i);
        slot.nullOffset = metadata->getNullOffset(&status, i);
        slot.length = metadata->getLength(&status, i);
        const int scale = metadata->getScale(&status, i);

        FbColumn column {};
        column.name = QString::fromUtf8(metadata->getAlias(&status, i));
        // Columns without an alias fall back to the field name.
        if (column.name.isEmpty())
            column.name = QString::fromUtf8(metadata->getField(&status, i));
        column.kind = kindOf(slot.type, metadata->getSubType(&status, i), scale);
        // Stored as a positive decimal count: a server scale of -2 becomes 2.
        column.scale = column.kind == FbColumn::Kind::Decimal ? -scale : 0;
        if (column.kind == FbColumn::Kind::Text && (slot.type == SQL_TEXT || slot.type == SQL_VARYING))
            column.size = int(slot.length) / FbApi::bytesPerChar(slot.charset);
        m_columns.push_back(column);
        m_slots.push_back(slot);
    }
}

std::vector<QVariant> FbRowDecoder::decode(IAttachment *attachment, ITransaction *transaction) const
{
    std::vector<QVariant> row;
    row.reserve(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i)
        row.push_back(decodeOne(m_columns[i], m_slots[i], attachment, transaction));
    return row;
}

QVariant FbRowDecoder::decodeColumn(size_t index, IAttachment *attachment, ITransaction *transaction) const
{
    return decodeOne(m_columns.at(index), m_slots.at(index), attachment, transaction);
}

FbCampoBruto FbRowDecoder::bruto(size_t index) const
{
    const Slot &slot = m_slots.at(index);
    FbCampoBruto campo;
    const unsigned char *data = m_buffer.data() + slot.offset;
    // A column typed SQL_NULL is always null; otherwise a nonzero short at the null offset marks
    // null.
    if (slot.type == SQL_NULL || readAs<short>(m_buffer.data() + slot.nullOffset) != 0)
        return campo;
    campo.nulo = false;
    switch (slot.type) {
    case SQL_SHORT:
        campo.inteiro = readAs<ISC_SHORT>(data);
        break;
    case SQL_LONG:
        campo.inteiro = readAs<ISC_LONG>(data);
        break;
    case SQL_INT64:
        campo.inteiro = readAs<ISC_INT64>(data);
        break;
    case SQL_TYPE_DATE:
        campo.inteiro = readAs<ISC_DATE>(data);
        break;
    case SQL_TEXT:
        campo.bytes = reinterpret_cast<const char *>(data);
        campo.tamanho = int(slot.length);
        break;
    case SQL_VARYING:
        // A VARCHAR starts with a 2-byte length followed by that many bytes.
        campo.bytes = reinterpret_cast<const char *>(data + sizeof(quint16));
        campo.tamanho = readAs<quint16>(data);
        break;
    default:
        // Other types have no raw form here: their bytes stand for them.
        campo.bytes = reinterpret_cast<const char *>(data);
        campo.tamanho = int(slot.length);
        break;
    }
    return campo;
}

QVariant FbRowDecoder::decodeOne(
    const FbColumn &column, const Slot &slot, IAttachment *attachment, ITransaction *transaction) const
{
    const unsigned char *data = m_buffer.data() + slot.offset;
    // Same null test as bruto(): SQL_NULL, or a nonzero null indicator.
    if (slot.type == SQL_NULL || readAs<short>(m_buffer.data() + slot.nullOffset) != 0)
        return {};
    switch (slot.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 integer = slot.type == SQL_SHORT ? readAs<ISC_SHORT>(data)
            : slot.type == SQL_LONG                   ? readAs<ISC_LONG>(data)
                                                      : readAs<ISC_INT64>(data);
        if (column.kind == FbColumn::Kind::Decimal)
            return QVariant::fromValue(FbDecimal { integer, column.scale });
        if (slot.type == SQL_INT64)
            return QVariant(integer);
        return QVariant(int(integer));
    }
    case SQL_FLOAT:
        return QVariant(double(readAs<float>(data)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(readAs<double>(data));
    case SQL_TEXT: {
        QString text
            = FbApi::decodeText(reinterpret_cast<const char *>(data), int(slot.length), slot.charset);
        // A multi-byte CHAR arrives padded to its byte length; keep only its own characters.
        while (text.size() > column.size && text.endsWith(u' '))
            text.chop(1);
        return text;
    }
    case SQL_VARYING: {
        const quint16 length = readAs<quint16>(data);
        return FbApi::decodeText(
            reinterpret_cast<const char *>(data + sizeof length), int(length), slot.charset);
    }
    case SQL_BLOB: {
        // The message holds only the blob id; the whole blob is read here, so attachment and
        // transaction must not be null for blob columns.
        const QByteArray bytes = readBlob(attachment, transaction, readAs<ISC_QUAD>(data));
        if (column.kind == FbColumn::Kind::TextBlob)
            return FbApi::decodeText(bytes.constData(), int(bytes.size()), slot.charset);
        return bytes;
    }
    case SQL_TYPE_DATE:
        return decodeDate(readAs<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        return decodeTime(readAs<ISC_TIME>(data));
    case SQL_TIMESTAMP: {
        const auto ts = readAs<ISC_TIMESTAMP>(data);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return QVariant(readAs<FB_BOOLEAN>(data) != 0);
    default:
        return {};
    }
}
