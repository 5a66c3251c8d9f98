#pragma once

#include <QByteArray>
#include <QString>
#include <firebird/Interface.h>
#include <functional>
#include <memory>
#include <type_traits>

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
    ~Status() override;
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    static void checkException(Status *status);

    // Asked when the call failed on a lock another transaction holds, with that transaction's
    // number: who holds it ("programa ..., máquina ..."), empty when unknown.
    std::function<QString(long long transacao)> donoDoBloqueio;

private:
    QString m_local;
};

// Gives an interface back to the client library: the reference-counted ones are released, the
// builders and statuses (which have no count) disposed of.
struct Devolve {
    template <typename T> void operator()(T *object) const noexcept
    {
        if constexpr (std::is_base_of_v<Firebird::IDisposable, T>)
            object->dispose();
        else
            object->release();
    }
};

// Owns one reference to an interface for a scope, so that a call that throws cannot leak it.
template <typename T> using Handle = std::unique_ptr<T, Devolve>;

// After a call that gives the interface back itself when it succeeds (close, commit, detach):
// the handle lets go of it without giving it back a second time.
template <typename T> void consumed(Handle<T> &handle) noexcept
{
    static_cast<void>(handle.release());
}

// Releases an interface unless it was already consumed (commit, close, free... release on success).
template <typename T> void releaseQuietly(T *&object)
{
    if (object) {
        object->release();
        object = nullptr;
    }
}

} // namespace FbApi
