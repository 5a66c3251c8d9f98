#pragma once

#include "FbApi.h"

#include <QVariant>
#include <vector>

// The input message of a statement. Every parameter is described after the value bound to it
// (a string as VARCHAR of its own length, an integer as BIGINT, ...), so that any value fits and
// the server converts it to the parameter's declared type.
class FbInputMessage {
public:
    FbInputMessage() = default;
    ~FbInputMessage();
    FbInputMessage(const FbInputMessage &) = delete;
    FbInputMessage &operator=(const FbInputMessage &) = delete;

    void build(Firebird::IMessageMetadata *described, const std::vector<QVariant> &values,
        Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);

    Firebird::IMessageMetadata *metadata() const { return m_metadata; }
    unsigned char *buffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    Firebird::IMessageMetadata *m_metadata = nullptr;
    std::vector<unsigned char> m_buffer;
};

// Writes bytes into a new blob and returns its id.
ISC_QUAD fbCreateBlob(
    Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, const QByteArray &bytes);
