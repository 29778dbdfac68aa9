#pragma once

class AlertDb;

// A writer's checks and its writes as one transaction that holds the store's write lock
// from its first statement (BEGIN IMMEDIATE): what the checks read cannot change before the
// writes land, so two programs writing at once cannot both get past a rule. The lock is
// waited for as every statement waits (AlertDb::busyTimeout), then refused as a StoreError.
// Ask no question while one is open: the lock would be held while the user reads.
//
// Left without commit() (a refusal, an exception), it takes every write back. Opened while
// another is open on the same store, it joins that one, which commits or takes back the
// whole. Whatever shows alerts hears of the writes once, after the commit.
class WriteTransaction
{
public:
    explicit WriteTransaction(AlertDb &db); // throws StoreError
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit(); // throws StoreError, having taken every write back

private:
    AlertDb &m_db;
    bool m_open = true;
};
