/*
 * Holds an exclusive flock on the data folder, trying every 5 ms until it is free or waitMs has
 * passed. The destructor closes the descriptor, which lets the lock go. Any failure closes what
 * was opened and throws a StoreError.
 */
#include "StoreFolderLock.h"

#include "StoreError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

StoreFolderLock::StoreFolderLock(const QString &folder, int waitMs)
{
    // O_DIRECTORY fails when the path is not a folder; a read-only descriptor is enough for flock.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        throw StoreError(QStringLiteral("The data folder %1 cannot be opened: %2.")
                             .arg(folder, qt_error_string())
                             .toStdString());
    // Polled, so that a maker that hangs holds the others up for waitMs at most.
    const QDeadlineTimer deadline(waitMs);
    // LOCK_NB makes flock return EWOULDBLOCK instead of waiting, so the deadline can be checked
    // between tries: with waitMs of 2000, that is about 400 tries.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        // Any error other than EWOULDBLOCK ends the wait at once.
        if (error != EWOULDBLOCK || deadline.hasExpired()) {
            ::close(m_fd);
            throw StoreError(
                (error == EWOULDBLOCK
                     ? QStringLiteral("The alert store in %1 cannot be made: another program "
                                      "has been making it for more than %2 ms. Try again.")
                           .arg(folder)
                           .arg(waitMs)
                     : QStringLiteral("The alert store in %1 cannot be made: its folder cannot "
                                      "be locked: %2.")
                           .arg(folder, qt_error_string(error)))
                    .toStdString());
        }
        QThread::msleep(5);
    }
}

StoreFolderLock::~StoreFolderLock()
{
    ::close(m_fd);
}
