#pragma once

class QTextStream;
struct CommandLine;

// Loads the desktop program's library and runs the program from it until the tray menu's
// Exit. A library that is missing or broken is told on err, with what still works.
// Returns the process's exit code.
int launchDesktopProgram(int &argc, char **argv, const CommandLine &line, QTextStream &err);
