#pragma once

class AlertDb;

// A writer's checks and its writes as one transaction that holds the store's write lock
// from its first statement (BEGIN IMMEDIATE): what the checks read cannot change before the
// writes land, so two programs writing at once cannot both get past a rule. The lock is
// waited for as every statement waits (AlertDb::busyTimeout), then refused as a StoreError.
// Ask no question while one is open, unless its answer comes at once: the lock would be
// held while the user reads.
//
// Left without commit() (a refusal, a No, an exception), it takes every write back. Opened
// while another is open on the same store, it nests inside that one: left without commit()
// it takes back its own writes only, and its committed writes land with the outer one's
// commit, or go with its taking back. Whatever shows alerts hears of the writes once, after
// the outermost commit.
class WriteTransaction
{
public:
    explicit WriteTransaction(AlertDb &db); // throws StoreError
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit(); // throws StoreError, having taken every write of this level back

private:
    AlertDb &m_db;
    bool m_changedBefore; // whether the writes before this level changed alerts
    bool m_open = true;
};
