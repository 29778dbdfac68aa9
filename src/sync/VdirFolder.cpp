/*
 * Reads and writes the `.ics` files of one calendar folder. list() looks at each entry without
 * following links and sorts it into readable files or skipped ones with a reason; read() caps what
 * it takes at fileLimit. write() goes through a hidden temporary file renamed over the target, and
 * flush() syncs the folder's file system once after a batch of writes. keepConflict() reuses
 * write() to store losing versions in a hidden subfolder. Failures come back as text naming the
 * path and cause, empty on success; the path is made absolute once, and every file path is built
 * from it.
 */
#include "VdirFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString conflictsFolder = QStringLiteral(".chimewell-conflicts");

// The entry at path, never followed where it is a link: a regular file's size and time
// in *entry, else why it is not read.
QString statOf(const QString &path, VdirEntry *entry)
{
    // lstat rather than stat, so a link's own type is seen instead of its target's.
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("it cannot be looked at: %1").arg(qt_error_string(errno));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("it is a symbolic link, which Chimewell does not follow: the "
                              "folder's events are its own files");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a plain file");
    entry->size = st.st_size;
    // Seconds and nanoseconds joined into one nanosecond count: 1 s and 500 ns gives 1000000500,
    // the unit the sync ledger compares to skip rereading a file.
    entry->time = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return {};
}

} // namespace

VdirFolder::VdirFolder(const QString &path) : m_path(QFileInfo(path).absoluteFilePath()) {}

QString VdirFolder::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

QString VdirFolder::problem() const
{
    const QFileInfo info(m_path);
    // Checked in this order, so the first failing test names the cause; a folder also needs
    // execute permission for its entries to be reached.
    if (!info.exists())
        return QStringLiteral("The calendar folder %1 does not exist.").arg(m_path);
    if (!info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(m_path);
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("The calendar folder %1 cannot be read: no permission.").arg(m_path);
    if (!info.isWritable())
        return QStringLiteral("The calendar folder %1 cannot be written: no permission.")
            .arg(m_path);
    return {};
}

QList<VdirEntry> VdirFolder::list(QString *error, QList<VdirSkipped> *skipped) const
{
    QDir dir(m_path);
    // The error comes from problem(), so the message says why the folder cannot be listed.
    if (!dir.exists() || !dir.isReadable()) {
        *error = problem();
        return {};
    }
    QList<VdirEntry> out;
    const QDir::Filters all = QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot;
    // The filter also admits folders and system entries, so that `.ics` links, folders and other
    // entries are reported as skipped rather than never seen; hidden entries are not listed,
    // because QDir::Hidden is not set.
    for (const QString &name : dir.entryList({QStringLiteral("*.ics")}, all, QDir::Name)) {
        VdirEntry entry{name, 0, 0};
        QString why = statOf(filePath(name), &entry);
        if (why.isEmpty() && entry.size > fileLimit)
            why = QStringLiteral("it is larger than the %1 MiB an event may hold")
                      .arg(fileLimit / (1024 * 1024));
        if (why.isEmpty())
            out.append(entry);
        else if (QFileInfo::exists(filePath(name)) || QFileInfo(filePath(name)).isSymLink())
            skipped->append({name, why}); // not one gone meanwhile
    }
    return out;
}

QByteArray VdirFolder::read(const QString &name, QString *error) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be read: %2").arg(file.fileName(), file.errorString());
        return {};
    }
    // It may have grown since it was listed.
    QByteArray bytes = file.read(fileLimit + 1);
    if (bytes.size() > fileLimit) {
        *error = QStringLiteral("%1 cannot be read: it is larger than the %2 MiB an event may "
                                "hold")
                     .arg(file.fileName())
                     .arg(fileLimit / (1024 * 1024));
        return {};
    }
    return bytes;
}

QString VdirFolder::write(const QString &name, const QByteArray &bytes, VdirEntry *written) const
{
    // Hidden and without the .ics ending, so that no reader of the folder takes it up.
    QTemporaryFile file(filePath(QStringLiteral(".chimewell-XXXXXX.tmp")));
    const auto failed = [&](const QString &why) {
        return QStringLiteral("%1 cannot be written: %2").arg(filePath(name), why);
    };
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return failed(file.errorString());
    // Readable by its owner only, as the store's alerts are; on disk with flush().
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // On failure the QTemporaryFile still removes its file when it goes out of scope.
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(filePath(name)).constData()) != 0)
        return failed(qt_error_string(errno));
    // Once renamed, the file must outlive the QTemporaryFile object, so auto-removal is turned
    // off.
    file.setAutoRemove(false);
    *written = VdirEntry{name, 0, 0};
    // Stat of the final name fills in the size and time the caller records, so the next listing
    // sees the file as unchanged.
    if (!statOf(filePath(name), written).isEmpty())
        return QStringLiteral("%1 was written but is gone").arg(filePath(name));
    return {};
}

QString VdirFolder::flush() const
{
    // One sync of the folder's file system for every file written, not one per file.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
    const bool done = fd >= 0 && ::syncfs(fd) == 0;
    // errno is read before close(), which could overwrite it.
    const QString why = done ? QString() : qt_error_string(errno);
    if (fd >= 0)
        ::close(fd);
    return done ? QString()
                : QStringLiteral("The calendar folder %1 cannot be written to disk: %2.")
                      .arg(m_path, why);
}

QString VdirFolder::remove(const QString &name) const
{
    QFile file(filePath(name));
    // A file already gone counts as removed: remove() fails but exists() is false, so the text is
    // empty.
    if (!file.remove() && file.exists())
        return QStringLiteral("%1 cannot be deleted: %2").arg(file.fileName(), file.errorString());
    return {};
}

QString VdirFolder::keepConflict(const QString &name, const QByteArray &bytes,
                                 const QDateTime &when, QString *error) const
{
    QDir dir(m_path);
    // mkpath() also succeeds when the subfolder already exists.
    if (!dir.mkpath(conflictsFolder)) {
        *error = QStringLiteral("%1 cannot be made").arg(filePath(conflictsFolder));
        return {};
    }
    // e.g. "dentist.ics" becomes "dentist-" followed by the time as yyyyMMdd'T'HHmmss.
    const QString base = QFileInfo(name).completeBaseName() + QLatin1Char('-') +
                         when.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    QString kept = conflictsFolder + QLatin1Char('/') + base + QStringLiteral(".ics");
    // A second loser within the same second gets "-2", then "-3", and so on, until the name is
    // free.
    for (int n = 2; QFileInfo::exists(filePath(kept)); ++n)
        kept = conflictsFolder + QLatin1Char('/') + base + QStringLiteral("-%1.ics").arg(n);
    VdirEntry written;
    *error = write(kept, bytes, &written);
    // The full path of the kept file, for the conflict's report.
    return error->isEmpty() ? filePath(kept) : QString();
}

QString VdirFolder::fileNameOf(const QString &uid)
{
    QString name;
    for (const QChar c : uid)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || QStringLiteral("@._-").contains(c)
                    ? c
                    : QLatin1Char('_');
    // A leading dot would hide the file from list(), so it is replaced: ".x" gives "_x.ics".
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name + QStringLiteral(".ics");
}
