/*
 * Works out where the program's pictures and data live. An images folder beside the executable
 * marks a build folder, with data in Data/ beside it. Otherwise the installed layout is used, with
 * pictures under the share folder and data in chimewell under the user's data home.
 */
#include "ProgramPaths.h"

#include "store/XdgFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramPaths {

Layout layoutOf(const QString &programDir, const QString &dataHome)
{
    const QDir program(programDir);
    if (QFileInfo(program.filePath(QStringLiteral("images"))).isDir())
        return {Copy::BuildFolder, program.filePath(QStringLiteral("images")),
                program.filePath(QStringLiteral("Data"))};
    // CHIMEWELL_DATADIR_FROM_BINDIR: the install's share/ as seen from its bin/ ("../share").
    const QString installedImages = QDir::cleanPath(
        program.filePath(QStringLiteral(CHIMEWELL_DATADIR_FROM_BINDIR "/chimewell/images")));
    return {Copy::Installed, installedImages, QDir(dataHome).filePath(QStringLiteral("chimewell"))};
}

Layout layout()
{
    return layoutOf(QCoreApplication::applicationDirPath(), XdgFolders::dataHome());
}

QString dataDir(const QString &overrideDir)
{
    // A given folder is made absolute against the current directory.
    if (!overrideDir.isEmpty())
        return QFileInfo(overrideDir).absoluteFilePath();
    return layout().defaultDataDir;
}

QString storePath(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("Nudgery.mdb"));
}

QStringList startCommand(const QString &dataDir)
{
    QStringList command{QCoreApplication::applicationFilePath()};
    // Both paths are compared after cleanPath, so a trailing slash or `..` does not add a needless
    // --data-dir.
    if (QDir::cleanPath(dataDir) != QDir::cleanPath(layout().defaultDataDir))
        command << QStringLiteral("--data-dir") << QDir::cleanPath(dataDir);
    return command;
}

} // namespace ProgramPaths
