#include "CommandLine.h"
#include "MonthCommand.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const CommandLine line = CommandLine::parse(app.arguments().mid(1));
    if (!line.error.isEmpty()) {
        err << "chimewell: " << line.error << " (chimewell --help lists the options)" << Qt::endl;
        return 2;
    }
    if (line.command == CommandLine::Command::Help) {
        out << CommandLine::usage();
        return 0;
    }
    return runMonthCommand(line, out, err);
}
