#pragma once

#include <QByteArray>
#include <QString>
#include <firebird/Interface.h>
#include <functional>

// Shared access to the client library's OO API for the Fb* classes.
namespace FbApi {

Firebird::IMaster *master();
Firebird::IUtil *util();

// Charset ids as the server reports them in message metadata.
constexpr unsigned CharsetNone = 0;
constexpr unsigned CharsetOctets = 1;
constexpr unsigned CharsetUnicodeFss = 3;
constexpr unsigned CharsetUtf8 = 4;
constexpr unsigned CharsetWin1252 = 53;

// Bytes per character of a server charset id (for the character size of CHAR/VARCHAR).
int bytesPerChar(unsigned charset);
QString decodeText(const char *data, int length, unsigned charset);

// A status whose errors surface as EnsinoError with the server's message and SQL code, so that
// every call through the API reports failures the same way.
class Status final : public Firebird::BaseStatusWrapper<Status> {
public:
    Status();
    // `local`: the database the calls are about, named in the explanation of a failure to
    // reach it.
    explicit Status(const QString &local);
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    static void checkException(Status *status);

    // Asked when the call failed on a lock another transaction holds, with that transaction's
    // number: who holds it ("programa ..., máquina ..."), empty when unknown.
    std::function<QString(long long transacao)> donoDoBloqueio;

private:
    QString m_local;
};

// Releases an interface unless it was already consumed (commit, close, free... release on success).
template <typename T> void releaseQuietly(T *&object)
{
    if (object) {
        object->release();
        object = nullptr;
    }
}

} // namespace FbApi
