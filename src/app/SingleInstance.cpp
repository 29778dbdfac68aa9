#include "SingleInstance.h"

#include "store/PrivateFolder.h"

#include <QDir>

SingleInstance::SingleInstance(const QString &dataDir)
    : m_lock(QDir(dataDir).filePath(QStringLiteral("chimewell.lock")))
{
    // A lock left by a copy that is no longer running is stale at once.
    m_lock.setStaleLockTime(0);
    m_first = ensurePrivateFolder(dataDir) && m_lock.tryLock(0);
}
