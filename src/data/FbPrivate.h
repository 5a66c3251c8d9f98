#pragma once

#include "FbApi.h"
#include "FbDatabase.h"
#include "FbTransaction.h"

#include <vector>

struct FbDatabase::Impl {
    Firebird::IAttachment *attachment = nullptr;
    QString location;
    unsigned dialect = 3;
    unsigned charset = FbApi::CharsetUtf8;
    // Transactions still open on this attachment: detaching rolls them back first, since the
    // server refuses to detach with open transactions.
    std::vector<FbTransaction::Impl *> transactions;

    Firebird::IAttachment *checkedAttachment() const;
};

struct FbTransaction::Impl {
    FbDatabase::Impl *database = nullptr;
    Firebird::ITransaction *transaction = nullptr;

    Firebird::ITransaction *checkedTransaction() const;
    void end(bool commit);
};
