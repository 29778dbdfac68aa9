/*
 * Makes the application object and runs the desktop program on it, with start failures told on
 * stderr.
 */
#include "DesktopEntry.h"

#include "DesktopApplication.h"
#include "DesktopProgram.h"

#include <QTextStream>

extern "C" __attribute__((visibility("default"))) int
chimewell_desktop_main(int &argc, char **argv, const CommandLine &line)
{
    DesktopApplication app(argc, argv);
    QTextStream err(stderr);
    return runDesktopProgram(app, line, err);
}
