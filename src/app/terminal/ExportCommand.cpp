#include "ExportCommand.h"

#include "ArgumentReader.h"
#include "TerminalOutput.h"
#include "ical/CalendarExport.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/StoreFile.h"
#include "store/StoreVersions.h"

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

// The store, read-only unless it must be brought to the current version for its id.
std::unique_ptr<AlertDb> openForExport(const QString &storePath, const TerminalOutput &terminal)
{
    auto db = std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadOnly);
    if (db->storeVersion() >= 2)
        return db;
    db.reset();
    db = std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadWrite);
    terminal.tell(QStringLiteral("the alert store %1 was brought to store version %2, which "
                                 "gives its alerts lasting UIDs; a copy of the old file was "
                                 "kept beside it")
                      .arg(storePath)
                      .arg(StoreVersions::current));
    return db;
}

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
    if (StoreFile::isMissing(storePath))
        return terminal.fail(QStringLiteral("there is no alert store at %1").arg(storePath));

    CalendarExport::Result result;
    try {
        const auto db = openForExport(storePath, terminal);
        const QDateTime now = clock.now();
        if (!file || *file == QLatin1String("-")) {
            StreamDevice device(out);
            result = CalendarExport::write(*db, device, now);
            out.flush();
        } else if (const QString error = CalendarExport::writeFile(*db, *file, now, &result);
                   !error.isEmpty()) {
            return terminal.fail(error + QStringLiteral(" Nothing was exported."));
        }
    } catch (const StoreError &e) {
        return terminal.fail(QString::fromUtf8(e.what()));
    }
    for (const QString &line : result.left)
        terminal.tell(line);
    terminal.tell(
        QStringLiteral("exported %1 alert%2%3")
            .arg(result.exported)
            .arg(result.exported == 1 ? QString() : QStringLiteral("s"))
            .arg(file && *file != QLatin1String("-") ? QStringLiteral(" to ") + *file : QString()));
    return ExitCode::Done;
}
