#pragma once

class DesktopApplication;
class QTextStream;
struct CommandLine;

// Starts the reminder program on the desktop and runs it until the tray menu's Exit.
// A start that fails is told in a box and on err. Returns the process's exit code.
int runDesktopProgram(DesktopApplication &app, const CommandLine &line, QTextStream &err);
