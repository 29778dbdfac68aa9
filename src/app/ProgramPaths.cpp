#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramPaths {

QString dataDir(const QString &overrideDir)
{
    if (!overrideDir.isEmpty())
        return QFileInfo(overrideDir).absoluteFilePath();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data"));
}

QString storePath(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("Nudgery.mdb"));
}

QString imagesDir()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("images"));
}

} // namespace ProgramPaths
