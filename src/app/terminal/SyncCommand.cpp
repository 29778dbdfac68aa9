#include "SyncCommand.h"

#include "ArgumentReader.h"
#include "CommandStore.h"
#include "TerminalMessageBoxes.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "store/SharedState.h"
#include "store/WriteTransaction.h"
#include "sync/SyncLedger.h"
#include "sync/VdirFolder.h"
#include "sync/VdirSync.h"

#include <QJsonDocument>

namespace {

// Keeps (or, with an empty folder, forgets) the folder the running program syncs with.
int keepFolder(QTextStream &out, AlertDb &db, const QString &folder)
{
    WriteTransaction transaction(db);
    SyncLedger(db).setFolder(folder);
    transaction.commit();
    out << escapedForTerminal(
               folder.isEmpty()
                   ? QStringLiteral("Chimewell no longer syncs with a calendar folder by itself.")
                   : QStringLiteral("Chimewell syncs with %1 by itself from now on: at its start, "
                                    "after each change in the folder and after its own changes.")
                         .arg(folder))
        << "\n";
    out.flush();
    return ExitCode::Done;
}

} // namespace

int runSyncCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                   QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("sync"));
    bool json = false, enable = false, disable = false, refill = false;
    std::optional<QString> folder;
    ArgumentReader reader(arguments);
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--json"))
            json = reader.flag();
        else if (name == QLatin1String("--enable"))
            enable = reader.flag();
        else if (name == QLatin1String("--disable"))
            disable = reader.flag();
        else if (name == QLatin1String("--refill"))
            refill = reader.flag();
        else
            reader.takeWord(folder);
    }
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    if (enable && disable)
        return terminal.refuse(QStringLiteral("--enable and --disable cannot go together"));
    if (enable && !folder)
        return terminal.refuse(QStringLiteral("--enable needs the calendar folder to sync with"));
    if (disable && folder)
        return terminal.refuse(QStringLiteral("--disable takes no folder"));
    if ((enable || disable) && (json || refill))
        return terminal.refuse(
            QStringLiteral("--%1 goes with a sync, not with --%2")
                .arg(json ? QStringLiteral("json") : QStringLiteral("refill"),
                     enable ? QStringLiteral("enable") : QStringLiteral("disable")));
    if (folder && folder->isEmpty())
        return terminal.refuse(QStringLiteral("the calendar folder's name is empty"));

    return onCommandStore(
        storePath, StoreUse::Create, terminal,
        [&](AlertDb &db) {
            if (enable) {
                const VdirFolder vdir(*folder);
                if (const QString problem = vdir.problem(); !problem.isEmpty())
                    return terminal.fail(problem + QStringLiteral(" It was not kept."));
                return keepFolder(out, db, vdir.path());
            }
            if (disable)
                return keepFolder(out, db, {});
            if (!folder) {
                folder = SyncLedger(db).folder();
                if (folder->isEmpty())
                    return terminal.refuse(QStringLiteral("sync needs the calendar folder to "
                                                          "sync with (or one set with --enable)"));
            }
            TerminalMessageBoxes boxes(terminal, false);
            SharedState state(db, clock, boxes);
            const SyncResult result =
                VdirSync(state).run(*folder, refill ? VdirSync::Mode::Refill : VdirSync::Mode::Sync);
            if (!result.error.isEmpty())
                return terminal.fail(result.error + QStringLiteral(" Nothing was synced."));
            for (const SyncResult::Change &change : result.changes)
                terminal.tell(SyncResult::lineOf(change));
            if (json)
                out << QJsonDocument(result.json()).toJson(QJsonDocument::Compact) << "\n";
            else
                out << escapedForTerminal(result.summary()) << "\n";
            out.flush();
            return ExitCode::Done;
        },
        QStringLiteral("The store was left as it was before the sync."));
}
