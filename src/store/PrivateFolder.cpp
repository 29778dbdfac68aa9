#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace {

QString cannotCreate(const QString &what, const QString &path, int error)
{
    return QStringLiteral("The %1 %2 cannot be created: %3.")
        .arg(what, path, qt_error_string(error));
}

} // namespace

QString ensurePrivateFolder(const QString &path, const QString &what)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The levels that are missing, the outermost first.
    QStringList missing;
    struct stat st {
    };
    for (QString level = folder; ::stat(QFile::encodeName(level).constData(), &st) != 0;) {
        if (errno != ENOENT)
            return cannotCreate(what, folder, errno);
        missing.prepend(level);
        level = QFileInfo(level).path();
    }
    for (const QString &level : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(level);
        if (::mkdir(name.constData(), 0700) != 0) {
            if (errno == EEXIST) // made meanwhile by someone else: theirs, left as it is
                continue;
            return cannotCreate(what, folder, errno);
        }
        // The creation mask may have taken bits away; none may be added.
        ::chmod(name.constData(), 0700);
    }
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The %1 %2 is not a folder.").arg(what, folder);
    return {};
}
