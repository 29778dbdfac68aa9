#include "Vdirsyncer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace {

// What is kept of its output: its messages are lines; a run that prints more is cut to
// its end, where the error is.
constexpr qsizetype outputLimit = 64 * 1024;

// The line that says what went wrong: vdirsyncer's first "error:" line, else its last.
QString causeIn(const QByteArray &output)
{
    const QStringList lines =
        QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (line.trimmed().startsWith(QLatin1String("error:")))
            return line.trimmed().mid(6).trimmed();
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

} // namespace

QString Vdirsyncer::sync() const
{
    const QString command = QStringLiteral("vdirsyncer sync %1").arg(m_pair);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice()); // it asks nobody for anything
    process.start(QStringLiteral("vdirsyncer"), {QStringLiteral("sync"), m_pair});
    if (!process.waitForStarted())
        return QStringLiteral("%1 could not be run: %2 (Debian's package vdirsyncer installs it).")
            .arg(command, process.errorString());

    QByteArray output;
    const QDeadlineTimer deadline(m_timeoutMs);
    // A program that ends does not wait for the server: its sync's thread is interrupted.
    const auto stopped = [] { return QThread::currentThread()->isInterruptionRequested(); };
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired() && !stopped()) {
        process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
        output += process.readAll();
        if (output.size() > outputLimit)
            output = output.right(outputLimit);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        if (stopped())
            return QStringLiteral("%1 was stopped as the program ended.").arg(command);
        return QStringLiteral("%1 did not finish within %2 s and was stopped.")
            .arg(command)
            .arg(m_timeoutMs / 1000.0);
    }
    output += process.readAll();
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString cause = causeIn(output.right(outputLimit));
    return QStringLiteral("%1 failed (exit status %2)%3")
        .arg(command)
        .arg(process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1)
        .arg(cause.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + cause);
}
