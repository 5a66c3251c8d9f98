#pragma once

#include "FbApi.h"
#include "FbQuery.h"

#include <QVariant>
#include <vector>

// Reads the rows of a statement's output message into QVariants, following the column types.
class FbRowDecoder {
public:
    FbRowDecoder() = default;
    ~FbRowDecoder();
    FbRowDecoder(const FbRowDecoder &) = delete;
    FbRowDecoder &operator=(const FbRowDecoder &) = delete;

    // Takes over the reference to `metadata` (may be null for statements without output).
    void reset(Firebird::IMessageMetadata *metadata);

    Firebird::IMessageMetadata *metadata() const { return m_metadata; }
    unsigned char *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    const std::vector<FbColumn> &columns() const { return m_columns; }

    // Blobs are read completely, in the transaction that fetched the row.
    std::vector<QVariant> decode(
        Firebird::IAttachment *attachment, Firebird::ITransaction *transaction) const;

    // One column of the message as it stands (see FbQuery::setLeituraBruta).
    FbCampoBruto bruto(size_t index) const;
    QVariant decodeColumn(
        size_t index, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction) const;

private:
    struct Slot {
        unsigned type = 0;
        unsigned charset = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        unsigned length = 0;
    };

    QVariant decodeOne(const FbColumn &column, const Slot &slot, Firebird::IAttachment *attachment,
        Firebird::ITransaction *transaction) const;

    Firebird::IMessageMetadata *m_metadata = nullptr;
    std::vector<unsigned char> m_buffer;
    std::vector<FbColumn> m_columns;
    std::vector<Slot> m_slots;
};
