#pragma once

#include "store/MessageBoxes.h"

class TerminalOutput;

// Message boxes for the terminal commands: each box is one line on err, "TITLE: TEXT". A
// question is answered No, since nobody is there to answer it, or Yes when the command was
// given --yes; its line says which.
class TerminalMessageBoxes final : public MessageBoxes
{
public:
    explicit TerminalMessageBoxes(const TerminalOutput &terminal, bool yes = false)
        : m_terminal(terminal), m_yes(yes)
    {
    }
    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override;

    // A question was answered No.
    bool declined() const { return m_declined; }
    // A box told of a failure (a critical one).
    bool failed() const { return m_failed; }

private:
    const TerminalOutput &m_terminal;
    bool m_yes;
    bool m_declined = false;
    bool m_failed = false;
};
