/*
 * Writes a command's messages on err as single escaped lines that start with "chimewell" and the
 * command's word. refuse and fail tell a message and hand back the matching exit code.
 * outputFailure flushes out and checks both the stream's status and, when out writes to a file,
 * the file's own error, because a write made straight to the device does not show in the stream's
 * status.
 */
#include "TerminalOutput.h"

#include "TerminalText.h"

#include <QFileDevice>
#include <QTextStream>

// An empty command gives the speaker "chimewell"; "sync" gives "chimewell sync".
TerminalOutput::TerminalOutput(QTextStream &out, QTextStream &err, const QString &command)
    : m_out(out), m_err(err), m_speaker(command.isEmpty() ? QStringLiteral("chimewell")
                                                          : QStringLiteral("chimewell ") + command)
{
}

void TerminalOutput::tell(const QString &message) const
{
    m_out.flush(); // what was printed before comes first on a shared terminal
    // Qt::endl also flushes err, so each line shows at once.
    m_err << m_speaker << ": " << escapedForTerminal(message) << Qt::endl;
}

int TerminalOutput::refuse(const QString &error) const
{
    // Adds a pointer to --help to every refusal.
    tell(error + QStringLiteral(" (chimewell --help lists the options)"));
    return ExitCode::Usage;
}

int TerminalOutput::fail(const QString &message) const
{
    tell(message);
    return ExitCode::Failed;
}

QString TerminalOutput::outputFailure(const QString &what) const
{
    m_out.flush();
    QIODevice *device = m_out.device();
    // Null when out has no device or its device is not a file.
    const auto *file = qobject_cast<const QFileDevice *>(device);
    // A write that went straight to the device (export's) is its file's to tell.
    const bool failed = m_out.status() == QTextStream::WriteFailed ||
                        (file && file->error() != QFileDevice::NoError);
    if (!failed)
        return {};
    // For example: "the output could not be written (No space left on device); what was printed is
    // cut short".
    return QStringLiteral("the output could not be written (%1); %2 is cut short")
        .arg(device ? device->errorString() : QStringLiteral("its stream failed"), what);
}
