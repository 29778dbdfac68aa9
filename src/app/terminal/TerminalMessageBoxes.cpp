/*
 * Turns each message box into one line on err. A critical box marks the run as failed, and a
 * question is answered by the --yes setting, with that answer added to its line.
 */
#include "TerminalMessageBoxes.h"

#include "TerminalOutput.h"

MessageBoxes::Answer TerminalMessageBoxes::show(const QString &text, const QString &title,
                                                Icon icon, Buttons buttons)
{
    const QString line = title + QStringLiteral(": ") + text;
    // Once a critical box has shown, m_failed stays true.
    m_failed |= icon == Icon::Critical;
    if (buttons == Buttons::Ok) {
        m_terminal.tell(line);
        return Answer::Ok;
    }
    m_terminal.tell(line + (m_yes ? QStringLiteral(" (answered Yes by --yes)")
                                  : QStringLiteral(" (answered No; --yes answers Yes)")));
    // Set only by a question answered No.
    m_declined |= !m_yes;
    return m_yes ? Answer::Yes : Answer::No;
}
