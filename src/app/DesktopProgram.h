#pragma once

class DesktopApplication;
struct CommandLine;

// Starts the reminder program on the desktop and runs it until the tray menu's Exit.
// Returns the process's exit code.
int runDesktopProgram(DesktopApplication &app, const CommandLine &line);
