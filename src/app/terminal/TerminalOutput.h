#pragma once

#include <QString>

class QTextStream;

// The exit codes of the terminal commands.
namespace ExitCode {
constexpr int Done = 0;
constexpr int Failed = 1;   // the store, or the alert asked for, cannot be used
constexpr int Usage = 2;    // arguments that cannot be used, or a refusal of the editor
constexpr int Declined = 3; // a question answered No
} // namespace ExitCode

// How a command tells the user things on err: one line each, "chimewell COMMAND: ...", with
// control characters written as escapes so that no text can break the line or steer the
// terminal. What a command prints as its result goes to out, escaped by the command.
class TerminalOutput
{
public:
    // command: the command's word; empty for the program's own options.
    TerminalOutput(QTextStream &out, QTextStream &err, const QString &command = {});

    // One line on err, after what out holds so far.
    void tell(const QString &message) const;
    // Arguments that cannot be used: one line on err. Returns ExitCode::Usage.
    int refuse(const QString &error) const;
    // A store or an alert that cannot be used: one line on err. Returns ExitCode::Failed.
    int fail(const QString &message) const;
    // Sends on what out holds. Empty when everything written to out so far reached its end;
    // else the line that says it did not, with the cause ("No space left on device") and
    // what is cut short.
    QString outputFailure(const QString &what = QStringLiteral("what was printed")) const;

private:
    QTextStream &m_out;
    QTextStream &m_err;
    QString m_speaker;
};
