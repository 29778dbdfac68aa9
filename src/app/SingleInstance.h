#pragma once

#include "InstanceName.h"

#include <QString>
#include <memory>

// One copy of the program per data folder, whatever is deleted, moved or replaced in it.
// The first holds the folder's InstanceName, a name on the system that no file stands for,
// and beside it a lock on a folder inside the data folder, Chimewell.lock, which only its
// owner can open (0700, never followed when a link). The system holds both for the process
// and drops them when it ends, however it ends.
class SingleInstance
{
public:
    enum class State { First, AlreadyRunning, FolderUnusable };

    // Creates the folder when missing (private at every level) and takes its lock. A folder
    // that is not the user's own, or that others may write, is unusable.
    explicit SingleInstance(const QString &dataDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    State state() const { return m_state; }
    // FolderUnusable: why, naming the folder (it cannot be created, opened or written, or is
    // not the user's own).
    const QString &problem() const { return m_problem; }

    // At every minute's tick of the first copy: the lock folder made and locked again where
    // it was removed, moved or replaced, and the copies that asked let go.
    void recheck();

private:
    State lock(const QString &folder);
    // Opens and locks the lock folder, making it when missing: First when this copy holds it
    // now, else AlreadyRunning or FolderUnusable (and problem() says why).
    State lockFolder();

    QString m_lockFolder;
    int m_lock = -1; // the open lock folder, whose lock this copy holds
    std::unique_ptr<InstanceName> m_name;
    State m_state = State::FolderUnusable;
    QString m_problem;
};
