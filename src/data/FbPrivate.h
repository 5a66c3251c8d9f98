#pragma once

#include "FbApi.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FbVigia.h"

#include <vector>

struct FbDatabase::Impl {
    Firebird::IAttachment *attachment = nullptr;
    QString location;
    unsigned dialect = 3;
    unsigned charset = FbApi::CharsetUtf8;
    // Transactions still open on this attachment: detaching rolls them back first, since the
    // server refuses to detach with open transactions.
    std::vector<FbTransaction::Impl *> transactions;
    // Kept to attach again after the watcher closed the connection under a silent server.
    FbConnectParams params;
    bool reanexar = false; // the abandoned attachment was dropped: the next use attaches again
    FbVigia vigia;

    // The attachment for the next call; attaches again first when the last one was abandoned
    // and nothing of it is left open.
    Firebird::IAttachment *checkedAttachment();
    void attach(bool creating, const QString &defaultCharset);
};

struct FbTransaction::Impl {
    FbDatabase::Impl *database = nullptr;
    Firebird::ITransaction *transaction = nullptr;

    Firebird::ITransaction *checkedTransaction() const;
    void end(bool commit);
};
