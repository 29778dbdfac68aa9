#include "SingleInstance.h"

#include "store/PrivateFolder.h"
#include "store/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SingleInstance::SingleInstance(const QString &dataDir)
{
    m_state = lock(QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath()));
    if (m_state != State::First) {
        m_name.reset();
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
    }
}

SingleInstance::~SingleInstance()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

SingleInstance::State SingleInstance::lock(const QString &folder)
{
    m_problem = ensurePrivateFolder(folder);
    if (m_problem.isEmpty())
        m_problem = StoreFile::ownershipProblem(folder);
    if (!m_problem.isEmpty())
        return State::FolderUnusable;
    // The same folder by any name, a link or `..`, is held by the same name.
    m_name = std::make_unique<InstanceName>(QFileInfo(folder).canonicalFilePath());
    switch (m_name->state()) {
    case InstanceName::State::Held: break;
    case InstanceName::State::HeldElsewhere: return State::AlreadyRunning;
    case InstanceName::State::Unusable: m_problem = m_name->problem(); return State::FolderUnusable;
    }
    m_lockFolder = QDir(folder).filePath(QStringLiteral("Chimewell.lock"));
    if (const State folderLock = lockFolder(); folderLock != State::First)
        return folderLock;
    // Only the copy that holds the lock says that it cannot write there: a second copy is
    // told that the first one runs.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) !=
        0) {
        m_problem = QStringLiteral("The data folder %1 cannot be written: %2.")
                        .arg(folder, qt_error_string());
        return State::FolderUnusable;
    }
    return State::First;
}

SingleInstance::State SingleInstance::lockFolder()
{
    const QString folder = QFileInfo(m_lockFolder).path();
    const QByteArray name = QFile::encodeName(m_lockFolder);
    const auto unusable = [&](const QString &why) {
        m_problem = QStringLiteral("The data folder %1 cannot be used: %2.").arg(folder, why);
        return State::FolderUnusable;
    };
    // Made once; a copy that finds it only opens it, so that a folder it may not write
    // still tells a second copy that the first runs.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        if (errno != EACCES && errno != EROFS)
            return unusable(QStringLiteral("its lock %1 cannot be made: %2")
                                .arg(m_lockFolder, qt_error_string()));
        m_problem = QStringLiteral("The data folder %1 cannot be written: %2.")
                        .arg(folder, qt_error_string());
        return State::FolderUnusable;
    }
    m_lock = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_lock < 0)
        return unusable(QStringLiteral("its lock %1 cannot be opened (%2); remove what is there")
                            .arg(m_lockFolder, qt_error_string()));
    struct stat st {
    };
    if (::fstat(m_lock, &st) != 0 || st.st_uid != ::geteuid())
        return unusable(QStringLiteral("its lock %1 is not yours; remove it").arg(m_lockFolder));
    // Only its owner may open it, and so take the lock.
    if ((st.st_mode & 077) != 0)
        ::fchmod(m_lock, 0700);
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return State::AlreadyRunning;
        return unusable(
            QStringLiteral("its lock %1 cannot be taken: %2").arg(m_lockFolder, qt_error_string()));
    }
    return State::First;
}

void SingleInstance::recheck()
{
    if (m_state != State::First)
        return;
    m_name->forgetAskers();
    struct stat held {
    };
    const std::optional<StoreFile::Identity> there = StoreFile::identityOf(m_lockFolder);
    if (::fstat(m_lock, &held) == 0 && there == StoreFile::Identity{held.st_dev, held.st_ino})
        return;
    // The name still keeps every other copy out; the folder is made again for what looks
    // only at it.
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    if (lockFolder() != State::First && m_lock >= 0) {
        ::close(m_lock); // tried again at the next tick
        m_lock = -1;
    }
}
