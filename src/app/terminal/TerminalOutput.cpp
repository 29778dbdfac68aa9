#include "TerminalOutput.h"

#include "TerminalText.h"

#include <QTextStream>

TerminalOutput::TerminalOutput(QTextStream &out, QTextStream &err, const QString &command)
    : m_out(out), m_err(err), m_speaker(command.isEmpty() ? QStringLiteral("chimewell")
                                                          : QStringLiteral("chimewell ") + command)
{
}

void TerminalOutput::tell(const QString &message) const
{
    m_out.flush(); // what was printed before comes first on a shared terminal
    m_err << m_speaker << ": " << escapedForTerminal(message) << Qt::endl;
}

int TerminalOutput::refuse(const QString &error) const
{
    tell(error + QStringLiteral(" (chimewell --help lists the options)"));
    return ExitCode::Usage;
}

int TerminalOutput::fail(const QString &message) const
{
    tell(message);
    return ExitCode::Failed;
}
