#pragma once

#include <QString>

// User text made safe to print on a terminal: control characters (line breaks, escape
// sequences, C1 codes), line separators and the marks that turn the direction of text
// (\u202e...) are written as escapes (\n, \t, \r, \x1b, \u0085...) and a backslash as
// \\, so a title can neither break a line nor steer the terminal, and every escape reads
// back unambiguously.
QString escapedForTerminal(const QString &text);
