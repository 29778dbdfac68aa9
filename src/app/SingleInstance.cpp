#include "SingleInstance.h"

#include "store/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance(const QString &dataDir)
{
    m_state = lock(QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath()));
    if (m_state != State::First && m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
}

SingleInstance::~SingleInstance()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

SingleInstance::State SingleInstance::lock(const QString &folder)
{
    m_problem = ensurePrivateFolder(folder);
    if (!m_problem.isEmpty())
        return State::FolderUnusable;
    const QByteArray name = QFile::encodeName(folder);
    m_folder = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_problem = QStringLiteral("The data folder %1 cannot be opened: %2.")
                        .arg(folder, qt_error_string(errno));
        return State::FolderUnusable;
    }
    if (::flock(m_folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return State::AlreadyRunning;
        m_problem = QStringLiteral("The data folder %1 cannot be locked: %2.")
                        .arg(folder, qt_error_string(errno));
        return State::FolderUnusable;
    }
    // Only the copy that holds the folder says that it cannot write there: a second copy
    // is told that the first one runs.
    if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        m_problem = QStringLiteral("The data folder %1 cannot be written: %2.")
                        .arg(folder, qt_error_string(errno));
        return State::FolderUnusable;
    }
    return State::First;
}
