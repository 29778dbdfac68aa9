/*
 * Writes the store's alerts as a calendar, either to a named file or to the command's out stream.
 * It then tells what was left out and how many alerts were exported. StreamDevice lets
 * CalendarExport write to out as it would to a device. The summary is told only after
 * onCommandStore has returned Done.
 */
#include "ExportCommand.h"

#include "ArgumentReader.h"
#include "CommandStore.h"
#include "TerminalOutput.h"
#include "ical/CalendarExport.h"
#include "store/Clock.h"

#include <QIODevice>
#include <memory>

namespace {

// The calendar's bytes into the command's out stream: straight to its file where it has
// one, else as text.
class StreamDevice final : public QIODevice
{
public:
    explicit StreamDevice(QTextStream &out) : m_out(out) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Pending text is flushed first, so the calendar's bytes follow it in order on the underlying
    // device; a stream with no device takes the bytes decoded as UTF-8.
    qint64 writeData(const char *data, qint64 size) override
    {
        if (QIODevice *device = m_out.device()) {
            m_out.flush();
            return device->write(data, size);
        }
        m_out << QString::fromUtf8(data, size);
        return size;
    }

private:
    QTextStream &m_out;
};

} // namespace

int runExportCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("export"));
    std::optional<QString> file;
    ArgumentReader reader(arguments);
    while (reader.next())
        reader.takeWord(file);
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());

    // Filled inside the store body and read after onCommandStore returns.
    CalendarExport::Result result;
    const int code = onCommandStore(storePath, StoreUse::Export, terminal, [&](AlertDb &db) {
        const QDateTime now = clock.now();
        // No word, or "-", means the calendar goes to out.
        if (!file || *file == QLatin1String("-")) {
            StreamDevice device(out);
            result = CalendarExport::write(db, device, now);
            // A failed write to out is found after the calendar is written, and it fails the
            // command.
            if (const QString failure = terminal.outputFailure(QStringLiteral("the calendar"));
                !failure.isEmpty())
                return terminal.fail(failure);
        } else if (const QString error = CalendarExport::writeFile(db, *file, now, &result);
                   !error.isEmpty()) {
            return terminal.fail(error + QStringLiteral(" Nothing was exported."));
        }
        return ExitCode::Done;
    });
    if (code != ExitCode::Done)
        return code;
    for (const QString &line : result.left)
        terminal.tell(line);
    // 1 alert gives "exported 1 alert"; 3 alerts written to cal.ics give "exported 3 alerts to
    // cal.ics".
    terminal.tell(
        QStringLiteral("exported %1 alert%2%3")
            .arg(result.exported)
            .arg(result.exported == 1 ? QString() : QStringLiteral("s"))
            .arg(file && *file != QLatin1String("-") ? QStringLiteral(" to ") + *file : QString()));
    return ExitCode::Done;
}
