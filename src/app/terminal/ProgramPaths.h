#pragma once

#include <QString>
#include <QStringList>

// Where this copy of the program finds its files.
//
// A copy run from its build folder has the windows' pictures in images/ beside it (the
// build puts them there, an install never does), and the desktop program's library and its
// store in Data/ beside it. Any other copy is installed: its pictures are in
// share/chimewell/images and its desktop library in lib/chimewell/desktop of the prefix it was
// installed to (found from its own bin/ folder, so any prefix works), and its store in
// $XDG_DATA_HOME/chimewell. --data-dir names another data folder for either.
namespace ProgramPaths {

enum class Copy { BuildFolder, Installed };

struct Layout {
    Copy copy;
    QString imagesDir;
    QString defaultDataDir; // the data folder without --data-dir
    QString desktopLibrary; // what `chimewell` loads to start the desktop program
};

// The layout of a copy whose executable is in programDir, for the user whose data home
// ($XDG_DATA_HOME, or its default) is dataHome.
Layout layoutOf(const QString &programDir, const QString &dataHome);
// This process's.
Layout layout();
// The folder of this process's executable, known before any application object exists.
QString programDir();

// The data folder: --data-dir when given, else the layout's.
QString dataDir(const QString &overrideDir);
// Whether dataDir is the copy's own data folder, the one it uses without --data-dir.
bool isDefaultDataDir(const QString &dataDir);
// The store inside a data folder.
QString storePath(const QString &dataDir);
// The command line that starts this copy on the data folder: the program's absolute path,
// with --data-dir where the folder is not the one it would take by itself.
QStringList startCommand(const QString &dataDir);

} // namespace ProgramPaths
