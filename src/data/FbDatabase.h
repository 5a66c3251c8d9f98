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

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    std::unique_ptr<Impl> d;
};
