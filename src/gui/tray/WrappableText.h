#pragma once

#include <QString>

// The longest run of characters, without a blank, that a balloon's line holds at its
// narrowest.
constexpr int wrappableRun = 24;

// Text that a word-wrapped label can break into lines however it runs: a run of more than
// `run` characters without a blank (a link, a long number, a word in a language without
// spaces) gets an invisible break opportunity (U+200B) every `run` characters, where the
// balloon would otherwise show one line cut at its edge. What it reads stays the same.
QString wrappableText(const QString &text, int run = wrappableRun);
