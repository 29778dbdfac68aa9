#include "CommandLine.h"
#include "DesktopApplication.h"
#include "DesktopProgram.h"
#include "MonthCommand.h"

#include <QCoreApplication>
#include <QTextStream>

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
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CommandLine line = CommandLine::parse(arguments);
    if (!line.error.isEmpty()) {
        err << "chimewell: " << line.error << " (chimewell --help lists the options)" << Qt::endl;
        return 2;
    }
    switch (line.command) {
    case CommandLine::Command::Help: out << CommandLine::usage(); return 0;
    case CommandLine::Command::Month: {
        QCoreApplication app(argc, argv);
        return runMonthCommand(line, out, err);
    }
    case CommandLine::Command::Window: break;
    }
    if (!hasDisplay()) {
        err << "chimewell: no display found; `chimewell month` prints this month's calendar "
               "on the terminal"
            << Qt::endl;
        return 1;
    }
    DesktopApplication app(argc, argv);
    return runDesktopProgram(app, line);
}
