/*
 * Finds the desktop library named by the program layout, loads it, looks up its entry function by
 * name and runs it. A library that will not load, or that lacks the function, ends with exit code
 * 1 and a message on err.
 */
#include "DesktopLauncher.h"

#include "DesktopEntry.h"
#include "app/terminal/ProgramPaths.h"

#include <QFile>
#include <QTextStream>
#include <dlfcn.h>

namespace {

int cannotStart(QTextStream &err, const QString &why)
{
    err << "chimewell: the desktop program cannot be started: " << why
        << "; reinstall Chimewell. The commands on the terminal still work (chimewell --help)."
        << Qt::endl;
    return 1;
}

} // namespace

int launchDesktopProgram(int &argc, char **argv, const CommandLine &line, QTextStream &err)
{
    const QString library = ProgramPaths::layout().desktopLibrary;
    // Loaded for the rest of the process's life: the program ends when the desktop does.
    void *handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves every symbol during dlopen, so a library with an unresolved symbol fails
    // here, where it is told, rather than at its first call.
    if (!handle)
        return cannotStart(err, QString::fromLocal8Bit(dlerror()));
    const auto run = reinterpret_cast<DesktopMain>(dlsym(handle, desktopMainName));
    if (!run)
        return cannotStart(err, QStringLiteral("%1 has no %2").arg(library, desktopMainName));
    return run(argc, argv, line);
}
