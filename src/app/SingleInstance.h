#pragma once

#include <QString>

// One copy of the program per data folder. The first takes a lock on the folder itself,
// which the system holds for the process and drops when it ends, however it ends; no file
// in the folder stands for it, so deleting files there lets no second copy in.
class SingleInstance
{
public:
    enum class State { First, AlreadyRunning, FolderUnusable };

    // Creates the folder when missing (private at every level) and takes its lock.
    explicit SingleInstance(const QString &dataDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    State state() const { return m_state; }
    // FolderUnusable: why, naming the folder (it cannot be created, opened or written).
    const QString &problem() const { return m_problem; }

private:
    State lock(const QString &folder);

    int m_folder = -1; // the open folder, whose lock this copy holds
    State m_state = State::FolderUnusable;
    QString m_problem;
};
