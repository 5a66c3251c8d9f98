/*
 * Starts and ends transactions on a database's attachment; starting, committing and rolling back
 * each run through the database's watcher (vigia), so a bound or a cancel turns into its own
 * error. The constructor builds a parameter block from the isolation, starts the transaction and
 * registers its Impl in the database's transactions list. Commit, rollback and the destructor all
 * end in Impl::end, which unregisters the Impl and nulls the interface, so a later end does
 * nothing. The exception is a commit that fails: it keeps the transaction active and listed.
 */
#include "FbTransaction.h"

#include "EnsinoError.h"
#include "FbPrivate.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace Firebird;

namespace {

// Every mode waits on locks. Only ReadCommittedWait, the one that writes, gets a lock timeout, and
// only for a positive esperaBloqueio.
QByteArray buildTpb(FbApi::Status &status, FbTransaction::Isolation isolation, int esperaBloqueio)
{
    const FbApi::Handle<IXpbBuilder> tpb(FbApi::util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0));
    switch (isolation) {
    case FbTransaction::Isolation::SnapshotReadOnly:
        tpb->insertTag(&status, isc_tpb_concurrency);
        tpb->insertTag(&status, isc_tpb_read);
        break;
    case FbTransaction::Isolation::ReadCommittedReadOnly:
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_read);
        break;
    case FbTransaction::Isolation::ReadCommittedWait:
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_write);
        break;
    }
    tpb->insertTag(&status, isc_tpb_wait);
    if (isolation == FbTransaction::Isolation::ReadCommittedWait && esperaBloqueio > 0)
        tpb->insertInt(&status, isc_tpb_lock_timeout, esperaBloqueio);
    return QByteArray(
        reinterpret_cast<const char *>(tpb->getBuffer(&status)), int(tpb->getBufferLength(&status)));
}

} // namespace

Firebird::ITransaction *FbTransaction::Impl::checkedTransaction() const
{
    if (!transaction)
        throw EnsinoError(u"A transação já foi encerrada."_s);
    return transaction;
}

void FbTransaction::Impl::end(bool commit)
{
    if (!transaction)
        return;
    FbApi::Status status;
    try {
        // Both release the interface when they succeed.
        if (commit)
            database->vigia.executa([&] { transaction->commit(&status); });
        else
            database->vigia.executa([&] { transaction->rollback(&status); }, FbVigia::Tipo::Encerramento);
    } catch (const EnsinoError &) {
        if (commit)
            throw; // still active: the caller may roll back
        // A failed rollback leaves the caller nothing to retry: the interface is released and the
        // transaction still counts as ended.
        FbApi::releaseQuietly(transaction);
    }
    transaction = nullptr;
    auto &list = database->transactions;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

FbTransaction::FbTransaction(FbDatabase &db, Isolation isolation)
    : m_db(db)
    , m_isolation(isolation)
    , d(std::make_unique<Impl>())
{
    FbDatabase::Impl *database = db.impl();
    IAttachment *attachment = database->checkedAttachment();
    FbApi::Status status;
    // A change waits for data another transaction holds, but not past half the bound of a
    // call: it then says who holds the data instead of the server being taken for silent.
    const int espera = database->params.esperaServidorSegundos;
    // Example: a 30 s call bound gives a 15 s lock timeout; 1 s gives qMax(1, 0) = 1 s; 0 adds no
    // timeout tag.
    const QByteArray tpb = buildTpb(status, isolation, espera > 0 ? qMax(1, espera / 2) : 0);
    d->database = database;
    d->transaction = database->vigia.executa([&] {
        return attachment->startTransaction(
            &status, unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
    });
    database->transactions.push_back(d.get());
}

FbTransaction::~FbTransaction()
{
    d->end(false);
}

void FbTransaction::commit()
{
    // Committing an ended transaction throws, while a rollback on one silently returns.
    d->checkedTransaction();
    d->end(true);
}

void FbTransaction::rollback()
{
    d->end(false);
}

bool FbTransaction::isActive() const
{
    return d->transaction != nullptr;
}
