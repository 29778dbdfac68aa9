#pragma once

#include <QString>

// The data folder held while a store is made in it: two programs that find no store at
// once take turns, and the second finds the first one's store made. It is the folder's own
// lock, held by the system for the process, so a crash lets it go. Only makers take it.
class StoreFolderLock
{
public:
    // Waits up to waitMs for the lock on folder. Throws StoreError when the folder cannot be
    // opened or the lock is not free in time.
    StoreFolderLock(const QString &folder, int waitMs);
    ~StoreFolderLock();
    StoreFolderLock(const StoreFolderLock &) = delete;
    StoreFolderLock &operator=(const StoreFolderLock &) = delete;

private:
    int m_fd = -1;
};
