/*
 * Works out where a copy of the program finds its pictures, its default data folder and its
 * desktop library, all from the folder of its executable. An images folder beside the executable
 * marks a build-folder copy. Any other copy is taken as installed, with paths built from
 * compile-time folders relative to its bin folder plus the XDG data home. The remaining functions
 * build on layout(): the data folder with or without an override, the store file inside it, and
 * the command line that restarts this copy.
 */
#include "ProgramPaths.h"

#include "store/XdgFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProgramPaths {

Layout layoutOf(const QString &programDir, const QString &dataHome)
{
    const QDir program(programDir);
    const QString library = QStringLiteral(CHIMEWELL_DESKTOP_LIBRARY);
    // Build-folder copy: everything sits beside the executable.
    if (QFileInfo(program.filePath(QStringLiteral("images"))).isDir())
        return {Copy::BuildFolder, program.filePath(QStringLiteral("images")),
                program.filePath(QStringLiteral("Data")), program.filePath(library)};
    // CHIMEWELL_DATADIR_FROM_BINDIR: the install's share/ as seen from its bin/ ("../share"),
    // CHIMEWELL_DESKTOP_LIBDIR_FROM_BINDIR the folder of its
    // desktop library ("../lib/chimewell/desktop").
    const QString installedImages = QDir::cleanPath(
        program.filePath(QStringLiteral(CHIMEWELL_DATADIR_FROM_BINDIR "/chimewell/images")));
    // cleanPath folds the "..": with the executable in /opt/cw/bin, the pictures come out as
    // /opt/cw/share/chimewell/images.
    const QString installedLibrary = QDir::cleanPath(
        program.filePath(QStringLiteral(CHIMEWELL_DESKTOP_LIBDIR_FROM_BINDIR "/") + library));
    return {Copy::Installed, installedImages, QDir(dataHome).filePath(QStringLiteral("chimewell")),
            installedLibrary};
}

Layout layout()
{
    return layoutOf(programDir(), XdgFolders::dataHome());
}

QString programDir()
{
    // The target of /proc/self/exe is this executable's path; path() keeps only its folder.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
}

QString dataDir(const QString &overrideDir)
{
    // A relative override is made absolute against the current working directory.
    if (!overrideDir.isEmpty())
        return QFileInfo(overrideDir).absoluteFilePath();
    return layout().defaultDataDir;
}

QString storePath(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("Nudgery.mdb"));
}

bool isDefaultDataDir(const QString &dataDir)
{
    // Both sides are cleaned, so "/a/b/" and "/a/b" count as the same folder.
    return QDir::cleanPath(dataDir) == QDir::cleanPath(layout().defaultDataDir);
}

QStringList startCommand(const QString &dataDir)
{
    QStringList command{QCoreApplication::applicationFilePath()};
    // --data-dir is added only for a non-default folder, so a copy started on its default keeps
    // following its own layout.
    if (!isDefaultDataDir(dataDir))
        command << QStringLiteral("--data-dir") << QDir::cleanPath(dataDir);
    return command;
}

} // namespace ProgramPaths
