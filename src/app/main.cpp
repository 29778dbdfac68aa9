#include "DesktopLauncher.h"
#include "app/terminal/CommandLine.h"
#include "app/terminal/FilesInUse.h"
#include "app/terminal/TerminalCommand.h"
#include "app/terminal/TerminalOutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <unistd.h>

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv)
{
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    // Standard output written straight to its descriptor, so that a write that fails (a full
    // disk) is seen and told, never taken for done.
    QFile standardOutput;
    standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(&standardOutput);
    QTextStream err(stderr);
    const CommandLine line = CommandLine::parse(arguments);
    if (!line.error.isEmpty())
        return TerminalOutput(out, err).refuse(line.error);
    if (line.help) {
        QCoreApplication app(argc, argv); // where the program is tells where its files are
        out << CommandLine::usage() << filesInUse(line.dataDir);
        const TerminalOutput terminal(out, err);
        const QString failure = terminal.outputFailure();
        return failure.isEmpty() ? 0 : terminal.fail(failure);
    }
    if (!line.command.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runTerminalCommand(line, out, err);
    }
    if (!hasDisplay()) {
        err << "chimewell: no display found; `chimewell month` prints this month's calendar "
               "on the terminal"
            << Qt::endl;
        return 1;
    }
    return launchDesktopProgram(argc, argv, line, err);
}
