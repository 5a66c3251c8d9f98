/*
 * Builds a statement's input message from bound QVariants: `encode` turns each value into an
 * `Encoded` of its own type, a metadata builder copied from the described input is then rewritten
 * parameter by parameter to those types, and the buffer is laid out with the offsets of the
 * resulting metadata. Null values keep the described type and send only their null flag. Byte
 * arrays for blob parameters, and text too long for one, are written as blobs by `fbCreateBlob`
 * while encoding, so the attachment and transaction must be usable during `build`. The message
 * owns its metadata and releases it on rebuild or destruction.
 */
#include "FbInputMessage.h"

#include "EnsinoError.h"
#include "FbDecimal.h"

#include <QDateTime>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace Firebird;

namespace {

// The longest VARCHAR a message can carry; longer text goes to a blob parameter only.
constexpr int maxVarcharBytes = 32765;

// How one bound value travels in the message.
struct Encoded {
    // SQL_NULL marks a parameter that stays null: `build` writes only its null flag for it.
    unsigned type = SQL_NULL;
    int subType = 0;
    int scale = 0;
    // 0 is CharsetNone; only text and text blobs set another charset.
    unsigned charset = 0;
    QByteArray bytes; // exactly `length` bytes of data (VARCHAR: without its length prefix)
};

// The value's in-memory bytes, in host byte order, which is the layout the message buffer takes.
template <typename T> QByteArray rawBytes(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof value));
}

ISC_TIME encodeTime(const QTime &time)
{
    // Firebird counts time in ten-thousandths of a second, so milliseconds are multiplied by 10:
    // 12:30:05.250 passes 2500.
    return FbApi::util()->encodeTime(
        unsigned(time.hour()), unsigned(time.minute()), unsigned(time.second()), unsigned(time.msec()) * 10);
}

ISC_DATE encodeDate(const QDate &date)
{
    return FbApi::util()->encodeDate(unsigned(date.year()), unsigned(date.month()), unsigned(date.day()));
}

Encoded encodeText(const QByteArray &bytes, unsigned charset)
{
    // The bound is in UTF-8 bytes, not characters: a text of accented letters, two bytes each,
    // passes only up to 16382 of them.
    if (bytes.size() > maxVarcharBytes)
        throw EnsinoError(u"Texto longo demais para um parâmetro (%1 bytes)."_s.arg(bytes.size()));
    Encoded e;
    e.type = SQL_VARYING;
    e.charset = charset;
    e.bytes = bytes;
    return e;
}

Encoded encode(const QVariant &value, unsigned describedType, int describedSubType, IAttachment *attachment,
    ITransaction *transaction)
{
    Encoded e;
    // The caller has already stripped the nullable bit, so this compares the plain SQL type.
    const bool toBlob = describedType == SQL_BLOB;
    switch (value.typeId()) {
    case QMetaType::Bool:
        e.type = SQL_BOOLEAN;
        e.bytes = rawBytes<FB_BOOLEAN>(value.toBool() ? FB_TRUE : FB_FALSE);
        return e;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Every type in this group fits a 32-bit INTEGER.
        e.type = SQL_LONG;
        e.bytes = rawBytes<ISC_LONG>(ISC_LONG(value.toInt()));
        return e;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // UInt joins the 64-bit group because values such as 3000000000 exceed ISC_LONG.
        e.type = SQL_INT64;
        e.bytes = rawBytes<ISC_INT64>(value.toLongLong());
        return e;
    case QMetaType::Double:
    case QMetaType::Float:
        e.type = SQL_DOUBLE;
        e.bytes = rawBytes<double>(value.toDouble());
        return e;
    case QMetaType::QDate:
        e.type = SQL_TYPE_DATE;
        e.bytes = rawBytes<ISC_DATE>(encodeDate(value.toDate()));
        return e;
    case QMetaType::QTime:
        e.type = SQL_TYPE_TIME;
        e.bytes = rawBytes<ISC_TIME>(encodeTime(value.toTime()));
        return e;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        ISC_TIMESTAMP ts;
        // The date and time are taken as the QDateTime holds them, with no conversion of time
        // zone.
        ts.timestamp_date = encodeDate(dt.date());
        ts.timestamp_time = encodeTime(dt.time());
        e.type = SQL_TIMESTAMP;
        e.bytes = rawBytes(ts);
        return e;
    }
    case QMetaType::QByteArray:
        if (toBlob) {
            e.type = SQL_BLOB;
            e.subType = describedSubType;
            e.bytes = rawBytes(fbCreateBlob(attachment, transaction, value.toByteArray()));
            return e;
        }
        // Bytes for a non-blob parameter go as an OCTETS VARCHAR, so the server takes them as
        // binary rather than text.
        return encodeText(value.toByteArray(), FbApi::CharsetOctets);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<FbDecimal>()) {
        const FbDecimal decimal = value.value<FbDecimal>();
        e.type = SQL_INT64;
        // Firebird's scale is the negated count of decimals: {123456, 2} goes as 123456 with scale
        // -2.
        e.scale = -decimal.scale;
        e.bytes = rawBytes<ISC_INT64>(decimal.unscaled);
        return e;
    }
    const QByteArray text = value.toString().toUtf8();
    // Only blob parameters turn long text into a blob; an overflowing text for any other parameter
    // reaches encodeText and raises.
    if (toBlob && text.size() > maxVarcharBytes) {
        // Too long for a message string: a blob of UTF-8 text, which the server transliterates
        // to the column's charset.
        e.type = SQL_BLOB;
        e.subType = describedSubType;
        e.charset = FbApi::CharsetUtf8;
        e.bytes = rawBytes(fbCreateBlob(attachment, transaction, text));
        return e;
    }
    return encodeText(text, FbApi::CharsetUtf8);
}

} // namespace

// Writes in segments of 32768 bytes: 70000 bytes go as 32768, 32768 and 4464. Empty bytes write no
// segment and still give a blob id. A failing call raises through Status and the handle releases
// the blob.
ISC_QUAD fbCreateBlob(IAttachment *attachment, ITransaction *transaction, const QByteArray &bytes)
{
    FbApi::Status status;
    ISC_QUAD id {};
    FbApi::Handle<IBlob> blob(attachment->createBlob(&status, transaction, &id, 0, nullptr));
    constexpr qsizetype segment = 32768;
    for (qsizetype at = 0; at < bytes.size(); at += segment) {
        const qsizetype length = qMin(segment, bytes.size() - at);
        blob->putSegment(&status, unsigned(length), bytes.constData() + at);
    }
    blob->close(&status);
    FbApi::consumed(blob); // the close released it
    return id;
}

FbInputMessage::~FbInputMessage()
{
    FbApi::releaseQuietly(m_metadata);
}

void FbInputMessage::build(IMessageMetadata *described, const std::vector<QVariant> &values,
    IAttachment *attachment, ITransaction *transaction)
{
    FbApi::releaseQuietly(m_metadata);
    m_buffer.clear();
    FbApi::Status status;
    const unsigned count = described->getCount(&status);
    // With no parameters the metadata stays null and the buffer empty, so buffer() returns
    // nullptr.
    if (count == 0)
        return;

    std::vector<Encoded> encoded(count);
    const FbApi::Handle<IMetadataBuilder> builder(described->getBuilder(&status));
    for (unsigned i = 0; i < count; ++i) {
        // Parameters beyond the bound values are sent as null.
        const QVariant value = i < values.size() ? values[i] : QVariant();
        if (value.isNull())
            continue; // keeps the described type; only the null flag is sent
        const unsigned type = described->getType(&status, i) & ~1u;
        encoded[i] = encode(value, type, described->getSubType(&status, i), attachment, transaction);
        Encoded &e = encoded[i];
        builder->setType(&status, i, e.type);
        builder->setSubType(&status, i, e.subType);
        // A zero length would read as "not described yet" for a VARCHAR.
        builder->setLength(&status, i, unsigned(qMax<qsizetype>(e.bytes.size(), 1)));
        builder->setScale(&status, i, e.scale);
        builder->setCharSet(&status, i, e.charset);
    }
    m_metadata = builder->getMetadata(&status);

    // Offsets come from the rebuilt metadata, not the described one, because changing types and
    // lengths moves the fields.
    m_buffer.assign(m_metadata->getMessageLength(&status), 0);
    for (unsigned i = 0; i < count; ++i) {
        // Firebird reads -1 in the null indicator as NULL and 0 as a value present.
        const short nullFlag = encoded[i].type == SQL_NULL ? -1 : 0;
        std::memcpy(m_buffer.data() + m_metadata->getNullOffset(&status, i), &nullFlag, sizeof nullFlag);
        if (nullFlag)
            continue;
        unsigned char *data = m_buffer.data() + m_metadata->getOffset(&status, i);
        const QByteArray &bytes = encoded[i].bytes;
        if (encoded[i].type == SQL_VARYING) {
            // The two-byte length prefix holds any text encodeText accepts, since 32765 fits in 16
            // bits.
            const auto length = quint16(bytes.size());
            std::memcpy(data, &length, sizeof length);
            data += sizeof length;
        }
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    }
}
