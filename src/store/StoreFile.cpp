/*
 * Inspects, creates and renames the store's file with POSIX calls that look at the path itself
 * (lstat, O_NOFOLLOW, renameat2 with RENAME_NOREPLACE), so that a link at the store's place is
 * reported and not followed. checkExisting runs its refusals in a fixed order: existence, link,
 * file type, ownership of the folder and then the file, journal links, access, and last the SQLite
 * header. It throws a StoreError with the first refusal that applies. The making path
 * (createPrivateFile, moveIntoPlace, replaceEmpty) returns the cause as text instead of throwing,
 * and holdsNothing decides whether a file already there may be replaced. identityOf and
 * whatBecameOf compare device and inode to tell whether the opened file still sits at the path.
 */
#include "StoreFile.h"

#include "StoreError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StoreFile {

namespace {

// The first bytes of every SQLite database, and the size of its header.
const QByteArray sqliteMagic("SQLite format 3\0", 16);
// The database header has a fixed size of 100 bytes: checkBeginsAsSqlite needs all of it, and
// holdsNothing reads five bytes more to reach the first page's own header.
constexpr qsizetype sqliteHeaderSize = 100;

QByteArray encoded(const QString &path)
{
    // The raw system calls below take bytes in the file system's local encoding, not a QString.
    return QFile::encodeName(path);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Being [[noreturn]] lets callers write a refusal inside an if with no else after it.
[[noreturn]] void refuse(const QString &text)
{
    throw StoreError(text.toStdString());
}

// An error of the system, as the system words it.
QString cause(int error)
{
    // qt_error_string turns an errno value into the system's own message, so callers save errno
    // before any other call can change it.
    return qt_error_string(error);
}

// Empty when path allows mode to this process; else why not.
QString accessProblem(const QString &path, int mode)
{
    // AT_EACCESS checks with the effective ids, as an open would, and not with the real ids that
    // plain access() uses.
    if (::faccessat(AT_FDCWD, encoded(path).constData(), mode, AT_EACCESS) == 0)
        return {};
    return cause(errno);
}

// The first `size` bytes of the file at path, fewer when it is shorter, read without
// following a link that took its place meanwhile; nullopt, with errno set, when it cannot
// be opened.
std::optional<QByteArray> startOf(const QString &path, qsizetype size)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, so a link swapped
    // in after an lstat check is not read through.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray start(size, '\0');
    qsizetype got = 0;
    // A read may return fewer bytes than asked for, so the loop goes on until size bytes have
    // come, or end of file (0), or an error other than EINTR.
    while (got < start.size()) {
        const ssize_t n = ::read(fd, start.data() + got, size_t(start.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    // A short file yields only what it holds: asking for 100 bytes of a 40-byte file gives 40
    // bytes, and callers compare that size with what they asked for.
    start.truncate(got);
    return start;
}

quint32 bigEndianAt(const QByteArray &bytes, qsizetype at, int width)
{
    // The bytes are read most significant first, and the caller keeps at + width within the array:
    // the bytes 0x10 0x00 read at 16 with width 2 give 4096.
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

void checkBeginsAsSqlite(const QString &path)
{
    const std::optional<QByteArray> header = startOf(path, sqliteHeaderSize);
    if (!header) {
        // errno is saved before the QString work that follows can change it.
        const QString why = cause(errno);
        refuse(QStringLiteral("The alert store %1 cannot be read: %2.").arg(path, why));
    }
    // The empty file is tested before the magic bytes; otherwise it would fail startsWith and get
    // the foreign-file message instead of its own.
    if (header->isEmpty())
        refuse(QStringLiteral("The alert store %1 cannot be used: the file is empty, as if its "
                              "making had been cut short. It was left as it is; Chimewell makes "
                              "it anew at its next change (or the program's start).")
                   .arg(path));
    if (!header->startsWith(sqliteMagic))
        refuse(QStringLiteral("The alert store %1 cannot be used: it is not an SQLite database "
                              "but another program's file. It was left as it is.")
                   .arg(path));
    // This catches a file of 16 to 99 bytes that begins correctly but stops inside its header.
    if (header->size() < sqliteHeaderSize)
        refuse(QStringLiteral("The alert store %1 cannot be used: the file is damaged (cut "
                              "short in its header). It was left as it is.")
                   .arg(path));
}

// "user ann (uid 1000)", or the number alone for a user the system does not name.
QString userName(uid_t uid)
{
    struct passwd entry {
    };
    struct passwd *found = nullptr;
    char buffer[1024];
    // getpwuid_r is the reentrant lookup. When the user is unknown, or the 1024-byte buffer is too
    // small for the entry's strings, the bare number is shown instead.
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QStringLiteral("user %1 (uid %2)")
            .arg(QString::fromLocal8Bit(found->pw_name))
            .arg(uid);
    return QStringLiteral("uid %1").arg(uid);
}

QString permissionsText(mode_t mode)
{
    // Only the permission and special bits are kept, printed in octal and padded to four digits: a
    // mode of 0100664 becomes "0664".
    return QStringLiteral("%1").arg(int(mode & 07777), 4, 8, QLatin1Char('0'));
}

} // namespace

QString ownershipProblem(const QString &path)
{
    struct stat st {
    };
    // stat follows a link, as the header comment allows for the folder. A failed stat returns
    // empty text so that the caller's own checks report the missing or unreachable path.
    if (::stat(encoded(path).constData(), &st) != 0)
        return {}; // nothing there, or not reachable: the caller says which
    const bool folder = S_ISDIR(st.st_mode);
    const QString what = folder ? QStringLiteral("data folder") : QStringLiteral("alert store");
    // The owner is compared with the effective uid, which is the user that files this process
    // creates belong to.
    if (st.st_uid != ::geteuid())
        return folder ? QStringLiteral("The data folder %1 belongs to %2, not to you (%3): "
                                       "Chimewell keeps your alerts only in a folder of your "
                                       "own. Use a folder of your own (--data-dir DIR).")
                            .arg(path, userName(st.st_uid), userName(::geteuid()))
                      : QStringLiteral("The alert store %1 belongs to %2, not to you (%3): "
                                       "Chimewell uses only a store of your own. Keep your "
                                       "alerts in a folder of your own (--data-dir DIR), or "
                                       "have the file made yours (chown). It was left as it is.")
                            .arg(path, userName(st.st_uid), userName(::geteuid()));
    // Only group and other write bits disqualify the file: 0644 passes, while 0664 and 0646 are
    // refused.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("The %1 %2 may be changed by other users (its permissions are "
                              "%3): Chimewell uses only a %4 that no one else can change. Run "
                              "chmod go-w %2 and try again.")
            .arg(what, path, permissionsText(st.st_mode),
                 folder ? QStringLiteral("folder") : QStringLiteral("store"));
    return {};
}

QString companionLinkProblem(const QString &path)
{
    // These suffixes are the names SQLite gives its rollback journal and its write-ahead log
    // beside the database.
    for (const char *suffix : {"-journal", "-wal"}) {
        const QString companion = path + QLatin1String(suffix);
        struct stat st {
        };
        if (::lstat(encoded(companion).constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return QStringLiteral("The alert store %1 cannot be used: its journal %2 is a "
                                  "symbolic link (to %3), which Chimewell does not follow. "
                                  "Remove the link; it and its target were left as they are.")
                .arg(path, companion, QFile::symLinkTarget(companion));
    }
    return {};
}

bool isMissing(const QString &path)
{
    struct stat st {
    };
    // errno is read only when lstat failed. EACCES or ENOTDIR therefore give false: such a path
    // counts as not missing.
    return ::lstat(encoded(path).constData(), &st) != 0 && errno == ENOENT;
}

bool holdsNothing(const QString &path)
{
    struct stat st {
    };
    // A link or anything other than a regular file is never judged empty, so replaceEmpty never
    // replaces it.
    if (::lstat(encoded(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // A non-empty journal or WAL may hold data that belongs to the database, so the file then
    // counts as holding something.
    for (const char *suffix : {"-journal", "-wal"}) {
        struct stat companion {
        };
        if (::lstat(encoded(path + QLatin1String(suffix)).constData(), &companion) == 0 &&
            companion.st_size > 0)
            return false;
    }
    // A zero-length file is what an interrupted create leaves before SQLite writes anything.
    if (st.st_size == 0)
        return true;
    // The header, then the first page's own: the table of tables, a leaf page.
    constexpr qsizetype pageHeaderEnd = sqliteHeaderSize + 5;
    const std::optional<QByteArray> start = startOf(path, pageHeaderEnd);
    if (!start || start->size() < pageHeaderEnd || !start->startsWith(sqliteMagic))
        return false;
    const quint32 pageSizeCode = bigEndianAt(*start, 16, 2);
    // The two-byte page size at offset 16 uses 1 for 65536, which does not fit in two bytes. For
    // example 0x10 0x00 means 4096, and a one-page file must then be exactly 4096 bytes.
    const qint64 pageSize = pageSizeCode == 1 ? 65536 : pageSizeCode;
    const bool onePage = st.st_size == pageSize;
    // Offset 60 holds the user_version, which upgrade sets, and offset 68 holds the application
    // id; both are zero in a database that no program has claimed.
    const bool noVersion = bigEndianAt(*start, 60, 4) == 0;
    const bool noProgramId = bigEndianAt(*start, 68, 4) == 0;
    // Byte 100 is the first page's type (0x0d, a table leaf) and bytes 103 to 104 are its cell
    // count; zero cells means the schema table lists nothing.
    const bool noTable = quint8(start->at(100)) == 0x0d && bigEndianAt(*start, 103, 2) == 0;
    return onePage && noVersion && noProgramId && noTable;
}

void checkExisting(const QString &path, bool forWriting)
{
    struct stat st {
    };
    // lstat is used so that a link at the path is reported as a link and is not resolved.
    if (::lstat(encoded(path).constData(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            refuse(QStringLiteral("The alert store %1 does not exist.").arg(path));
        refuse(QStringLiteral("The alert store %1 cannot be reached: %2.").arg(path, cause(error)));
    }
    if (S_ISLNK(st.st_mode))
        refuse(QStringLiteral("The alert store %1 is a symbolic link (to %2). Chimewell does not "
                              "follow a link at the store's place; the link and its target were "
                              "left as they are.")
                   .arg(path, QFile::symLinkTarget(path)));
    if (!S_ISREG(st.st_mode))
        refuse(QStringLiteral("The alert store %1 is not a file.").arg(path));
    // The folder is checked first, because a folder that others can write undoes any check made on
    // the file inside it.
    for (const QString &owned : {folderOf(path), path}) {
        if (const QString why = ownershipProblem(owned); !why.isEmpty())
            refuse(why);
    }
    if (const QString why = companionLinkProblem(path); !why.isEmpty())
        refuse(why);
    // Access is checked only after ownership, so that someone else's file gets the ownership
    // message and not a bare permission error.
    if (const QString why = accessProblem(path, R_OK); !why.isEmpty())
        refuse(QStringLiteral("The alert store %1 cannot be read: %2.").arg(path, why));
    if (forWriting) {
        if (const QString why = accessProblem(path, W_OK); !why.isEmpty())
            refuse(QStringLiteral("The alert store %1 cannot be written: %2.").arg(path, why));
        // The folder needs write and search access because SQLite creates and deletes the journal
        // beside the file.
        if (const QString why = accessProblem(folderOf(path), W_OK | X_OK); !why.isEmpty())
            refuse(QStringLiteral("The folder %1 cannot be written: %2. The alert store %3 "
                                  "needs it for its journal while it saves.")
                       .arg(folderOf(path), why, path));
    }
    // The header is read last, once the path is known to be a regular file of ours that can be
    // read.
    checkBeginsAsSqlite(path);
}

QString createPrivateFile(const QString &path)
{
    // O_EXCL with O_CREAT fails on anything already at the path, including a dangling link, so an
    // existing file is never truncated or reused.
    const int fd = ::open(encoded(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return cause(errno);
    // The creation mask may have taken bits away; none may be added.
    const QString why = ::fchmod(fd, 0600) == 0 ? QString() : cause(errno);
    ::close(fd);
    return why;
}

QString moveIntoPlace(const QString &from, const QString &to)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    // RENAME_NOREPLACE makes the rename itself fail with EEXIST when something is at the target;
    // there is no gap between looking and renaming.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return {};
    const int error = errno;
    // EINVAL means the file system lacks the flag and ENOSYS means the kernel lacks the call; only
    // these two fall back, and any other error is reported.
    if (error != EINVAL && error != ENOSYS)
        return cause(error);
    // A file system that cannot refuse to replace: look first.
    if (!isMissing(to))
        return cause(EEXIST);
    if (::rename(source.constData(), target.constData()) != 0)
        return cause(errno);
    return {};
}

QString replaceEmpty(const QString &from, const QString &to)
{
    // The file is judged again just before the rename, because another process may have written to
    // it since it was first found empty.
    if (!holdsNothing(to))
        return QStringLiteral("the file there came to hold something meanwhile; it was left as "
                              "it is");
    // rename replaces the empty file at the target in one step.
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        return cause(errno);
    return {};
}

std::optional<Identity> identityOf(const QString &path)
{
    struct stat st {
    };
    // lstat is used so that a link at the path yields the link's own identity and not its
    // target's.
    if (::lstat(encoded(path).constData(), &st) != 0)
        return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

QString whatBecameOf(const QString &path, Identity opened)
{
    struct stat st {
    };
    if (::lstat(encoded(path).constData(), &st) == 0) {
        // The same device and inode mean the same file, even if its contents have changed
        // meanwhile.
        if (Identity{st.st_dev, st.st_ino} == opened)
            return {};
        return QStringLiteral("The alert store %1 was replaced by another file while Chimewell "
                              "was running.")
            .arg(path);
    }
    const int error = errno;
    // ENOENT and ENOTDIR mean the path or a folder on the way is gone; any other error, such as
    // EACCES, is reported as unreachable.
    if (error != ENOENT && error != ENOTDIR)
        return QStringLiteral("The alert store %1 can no longer be reached: %2.")
            .arg(path, cause(error));
    // This tells a removed data folder apart from a deleted file, so each gets its own message.
    if (!QFileInfo(folderOf(path)).isDir())
        return QStringLiteral("The data folder %1 was removed while Chimewell was running, and "
                              "the alert store %2 with it.")
            .arg(folderOf(path), path);
    return QStringLiteral("The alert store %1 was deleted while Chimewell was running.").arg(path);
}

} // namespace StoreFile
