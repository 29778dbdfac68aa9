#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

bool ensurePrivateFolder(const QString &path)
{
    if (QDir(path).exists())
        return true;
    if (!QDir().mkpath(path))
        return false;
    ::chmod(QFile::encodeName(path).constData(), 0700);
    return true;
}
