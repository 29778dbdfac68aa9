#pragma once

#include <QTextStream>

struct CommandLine;

// `chimewell month`: fills a month as the calendar window would and prints it, as a
// calendar for the terminal or as one JSON object. Returns the process's exit code.
int runMonthCommand(const CommandLine &line, QTextStream &out, QTextStream &err);
