#pragma once

struct CommandLine;

// The desktop program lives in a library of its own that `chimewell` loads only to start it,
// so that a command on the terminal never loads the windowing libraries. This is the one
// function the program looks up in that library.
extern "C" int chimewell_desktop_main(int &argc, char **argv, const CommandLine &line);

using DesktopMain = decltype(&chimewell_desktop_main);
inline constexpr char desktopMainName[] = "chimewell_desktop_main";
