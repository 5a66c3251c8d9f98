#pragma once

#include <memory>

class FbDatabase;

// A transaction that rolls back when it goes out of scope uncommitted.
class FbTransaction {
public:
    enum class Isolation {
        ReadCommittedWait, // the default of the program: read committed, record versions, wait on locks
        SnapshotReadOnly, // one stable view of the database for a whole computation
        ReadCommittedReadOnly // a plain read: the engine ends it without writing to the disk
    };

    explicit FbTransaction(FbDatabase &db, Isolation isolation = Isolation::ReadCommittedWait);
    ~FbTransaction();
    FbTransaction(const FbTransaction &) = delete;
    FbTransaction &operator=(const FbTransaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const;
    Isolation isolation() const { return m_isolation; }
    FbDatabase &database() const { return m_db; }

    struct Impl;
    Impl *impl() const { return d.get(); }

private:
    FbDatabase &m_db;
    Isolation m_isolation;
    std::unique_ptr<Impl> d;
};
