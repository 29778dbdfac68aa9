#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace {

QString cannotCreate(const QString &path, int error)
{
    return QStringLiteral("The data folder %1 cannot be created: %2.")
        .arg(path, qt_error_string(error));
}

} // namespace

QString ensurePrivateFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The levels that are missing, the outermost first.
    QStringList missing;
    struct stat st {
    };
    for (QString level = folder; ::stat(QFile::encodeName(level).constData(), &st) != 0;) {
        if (errno != ENOENT)
            return cannotCreate(folder, errno);
        missing.prepend(level);
        level = QFileInfo(level).path();
    }
    for (const QString &level : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(level);
        if (::mkdir(name.constData(), 0700) != 0) {
            if (errno == EEXIST) // made meanwhile by someone else: theirs, left as it is
                continue;
            return cannotCreate(folder, errno);
        }
        // The creation mask may have taken bits away; none may be added.
        ::chmod(name.constData(), 0700);
    }
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The data folder %1 is not a folder.").arg(folder);
    return {};
}
