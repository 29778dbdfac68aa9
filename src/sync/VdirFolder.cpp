#include "VdirFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>

namespace {

const QString conflictsFolder = QStringLiteral(".chimewell-conflicts");

// Whether the entry at path can be stat'ed, and its size and time.
bool statOf(const QString &path, VdirEntry *entry)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    entry->size = st.st_size;
    entry->time = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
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

QList<VdirEntry> VdirFolder::list(QString *error) const
{
    QDir dir(m_path);
    if (!dir.exists() || !dir.isReadable()) {
        *error = problem();
        return {};
    }
    QList<VdirEntry> out;
    for (const QString &name :
         dir.entryList({QStringLiteral("*.ics")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        VdirEntry entry{name, 0, 0};
        if (statOf(filePath(name), &entry)) // a link or a file gone meanwhile is passed over
            out.append(entry);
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
    return file.readAll();
}

QString VdirFolder::write(const QString &name, const QByteArray &bytes, VdirEntry *written) const
{
    QSaveFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1 cannot be written: %2").arg(file.fileName(), file.errorString());
    *written = VdirEntry{name, 0, 0};
    if (!statOf(filePath(name), written))
        return QStringLiteral("%1 was written but is gone").arg(filePath(name));
    return {};
}

QString VdirFolder::remove(const QString &name) const
{
    QFile file(filePath(name));
    if (!file.remove() && file.exists())
        return QStringLiteral("%1 cannot be deleted: %2").arg(file.fileName(), file.errorString());
    return {};
}

QString VdirFolder::keepConflict(const QString &name, const QByteArray &bytes,
                                 const QDateTime &when, QString *error) const
{
    QDir dir(m_path);
    if (!dir.mkpath(conflictsFolder)) {
        *error = QStringLiteral("%1 cannot be made").arg(filePath(conflictsFolder));
        return {};
    }
    const QString base = QFileInfo(name).completeBaseName() + QLatin1Char('-') +
                         when.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    QString kept = conflictsFolder + QLatin1Char('/') + base + QStringLiteral(".ics");
    for (int n = 2; QFileInfo::exists(filePath(kept)); ++n)
        kept = conflictsFolder + QLatin1Char('/') + base + QStringLiteral("-%1.ics").arg(n);
    VdirEntry written;
    *error = write(kept, bytes, &written);
    return error->isEmpty() ? filePath(kept) : QString();
}

QString VdirFolder::fileNameOf(const QString &uid)
{
    QString name;
    for (const QChar c : uid)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || QStringLiteral("@._-").contains(c)
                    ? c
                    : QLatin1Char('_');
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name + QStringLiteral(".ics");
}
