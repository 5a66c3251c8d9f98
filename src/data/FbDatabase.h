#pragma once

#include <QString>
#include <memory>

class FbTransaction;

// The connection parameters the program opens every database with.
struct FbConnectParams {
    QString location; // file path (embedded engine) or "host:path" (server)
    QString user; // defaults come from the configuration (never logged or shown)
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8"); // the server transliterates WIN1252 columns to it
    int dialect = 3;
    // How long one call may wait for a server before it is given up; 0: no bound. The
    // embedded engine has none (nothing outside this process can freeze it). A change waiting
    // for data another transaction holds gives up at half of it, so that it says why before
    // the bound does.
    int esperaServidorSegundos = 60;
};

// One attachment to a Firebird database through the client library's OO API.
// Errors raise EnsinoError carrying Firebird's own message and SQL code.
class FbDatabase {
public:
    FbDatabase();
    ~FbDatabase(); // detaches (rolling back any transaction still open)
    FbDatabase(const FbDatabase &) = delete;
    FbDatabase &operator=(const FbDatabase &) = delete;

    void attach(const FbConnectParams &params);
    void detach();
    bool isAttached() const;
    QString location() const;

    // Creates a new database file (page size 8192, the given default character set) and leaves
    // this object attached to it. Refuses (EnsinoError) when the file exists.
    void create(const FbConnectParams &params, const QString &defaultCharset = QStringLiteral("WIN1252"));

    // Runs one statement in its own read-committed transaction and commits it.
    void executeImmediate(const QString &sql);

    // Any thread, at any moment: stops the call running on this attachment now. The engine is
    // asked to cancel the request; a server that does not answer that within half a second
    // loses its connection (the next use attaches again). The interrupted call raises
    // EnsinoError("Operação cancelada: ..."); its transaction rolls back when it ends, so
    // nothing of it is written.
    void cancelaOperacao();

    // While one lives, a cancel also refuses every later call on the attachment with the same
    // error, so that a computation stops even when the cancel falls between two of its calls.
    // The computation that can be cancelled holds it from start to end.
    class SessaoCancelavel {
    public:
        explicit SessaoCancelavel(FbDatabase &db);
        ~SessaoCancelavel();
        SessaoCancelavel(const SessaoCancelavel &) = delete;
        SessaoCancelavel &operator=(const SessaoCancelavel &) = delete;

    private:
        FbDatabase &m_db;
    };
    // Whether a cancel came during the session open now.
    bool cancelada() const;

    // Who runs transaction `transacao` ("programa ..., máquina ..., usuário ..."), from the
    // engine's monitoring tables; empty when it is not visible (another user's, already ended).
    QString donoDaTransacao(long long transacao);

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    std::unique_ptr<Impl> d;
};
