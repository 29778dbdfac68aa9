#pragma once

#include <QLockFile>
#include <QString>

// One copy of the program per data folder: the first takes a lock there that the next
// ones find held. The lock of a copy that crashed is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &dataDir);
    // True when this copy is the one that runs.
    bool isFirst() const { return m_first; }

private:
    QLockFile m_lock;
    bool m_first = false;
};
