#pragma once

#include <QString>

// One copy of the program per data folder. The first holds a lock on a folder inside it,
// Chimewell.lock, which only its owner can open (0700, never followed when a link): no
// other user can take the lock and keep the program from starting. The system holds the
// lock for the process and drops it when it ends, however it ends; no file stands for it,
// so deleting files lets no second copy in.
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

private:
    State lock(const QString &folder);

    int m_lock = -1; // the open lock folder, whose lock this copy holds
    State m_state = State::FolderUnusable;
    QString m_problem;
};
