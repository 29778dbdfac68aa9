#pragma once

#include <QString>

// A name that one process at a time can hold for a data folder: an abstract Unix socket
// named after the user and the folder's canonical path. No file or folder stands for it,
// so nothing deleted, moved or replaced lets a second holder in; the system lets it go
// when the process ends, however it ends.
class InstanceName
{
public:
    enum class State { Held, HeldElsewhere, Unusable };

    // canonicalFolder: the data folder's path with every link and `..` resolved.
    explicit InstanceName(const QString &canonicalFolder);
    ~InstanceName();
    InstanceName(const InstanceName &) = delete;
    InstanceName &operator=(const InstanceName &) = delete;

    State state() const { return m_state; }
    // Unusable: why, naming the folder (another user's process holds the name).
    const QString &problem() const { return m_problem; }
    // Lets go of the copies that asked whether the name is held, so that their number
    // never grows: at every minute's tick.
    void forgetAskers();

private:
    int m_socket = -1;
    State m_state = State::Unusable;
    QString m_problem;
};
