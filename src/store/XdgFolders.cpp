/*
 * Resolves XDG folders from the environment, falling back to the defaults under home or /etc/xdg.
 */
#include "XdgFolders.h"

#include <QDir>

namespace {

QString absoluteOrEmpty(const QString &path)
{
    // A relative or empty value gives empty text, which callers take as unset; cleanPath turns
    // "/a//b/" into "/a/b".
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString homeFolder(const char *variable, const QString &underHome)
{
    const QString set = absoluteOrEmpty(qEnvironmentVariable(variable));
    return set.isEmpty() ? QDir(QDir::homePath()).filePath(underHome) : set;
}

} // namespace

namespace XdgFolders {

QString dataHome()
{
    return homeFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString configHome()
{
    return homeFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QStringList configDirs()
{
    QStringList dirs;
    // Empty and relative entries are dropped, so an unset variable, which splits into one empty
    // entry, falls back to /etc/xdg.
    for (const QString &dir : qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'))) {
        if (const QString absolute = absoluteOrEmpty(dir); !absolute.isEmpty())
            dirs.append(absolute);
    }
    return dirs.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : dirs;
}

} // namespace XdgFolders
