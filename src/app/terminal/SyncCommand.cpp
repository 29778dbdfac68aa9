/*
 * Parses the sync command's options and checks how they combine before the store is opened. With
 * the store open, it either keeps or clears the folder and vdirsyncer pair in the SyncLedger
 * (--enable / --disable), or runs VdirSync on the folder given, falling back to the one kept. Each
 * change and each vdirsyncer line is told on err. The summary, or with --json the report as one
 * compact JSON object, goes to out. The exit code is Done only when vdirsyncer reported nothing.
 */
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

// Keeps (or, with an empty folder, forgets) the folder the running program syncs with,
// and the vdirsyncer pair that carries it.
int keepFolder(QTextStream &out, AlertDb &db, const QString &folder, const QString &pair)
{
    // Folder and pair are written in one transaction, so both are kept together, and the message
    // is printed only after the commit.
    WriteTransaction transaction(db);
    SyncLedger ledger(db);
    ledger.setFolder(folder);
    ledger.setPair(pair);
    transaction.commit();
    // With a pair, a second sentence follows the first. "--enable DIR --vdirsyncer cal" gets both.
    QString told =
        folder.isEmpty()
            ? QStringLiteral("Chimewell no longer syncs with a calendar folder by itself.")
            : QStringLiteral("Chimewell syncs with %1 by itself from now on: at its start, "
                             "after each change in the folder and after its own changes.")
                  .arg(folder);
    if (!pair.isEmpty())
        told += QStringLiteral(" Each sync runs vdirsyncer sync %1 before and after it, and one "
                               "runs every 5 minutes for what changed on the server.")
                    .arg(pair);
    // Escaped because the folder and pair are user text.
    out << escapedForTerminal(told) << "\n";
    out.flush();
    return ExitCode::Done;
}

} // namespace

int runSyncCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                   QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("sync"));
    bool json = false, enable = false, disable = false, refill = false;
    // Optional, so a folder left out (use the kept one) differs from one given as an empty string
    // (refused below).
    std::optional<QString> folder;
    QString pair;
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
        else if (name == QLatin1String("--vdirsyncer"))
            pair = reader.value(QStringLiteral("a vdirsyncer pair"));
        else
            reader.takeWord(folder);
    }
    // Reader errors come before any check on how the options combine.
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    if (enable && disable)
        return terminal.refuse(QStringLiteral("--enable and --disable cannot go together"));
    if (enable && !folder)
        return terminal.refuse(QStringLiteral("--enable needs the calendar folder to sync with"));
    if (disable && folder)
        return terminal.refuse(QStringLiteral("--disable takes no folder"));
    // Names json first when both are given. "--enable DIR --json" is refused with "--json goes
    // with a sync, not with --enable".
    if ((enable || disable) && (json || refill))
        return terminal.refuse(
            QStringLiteral("--%1 goes with a sync, not with --%2")
                .arg(json ? QStringLiteral("json") : QStringLiteral("refill"),
                     enable ? QStringLiteral("enable") : QStringLiteral("disable")));
    if (disable && !pair.isEmpty())
        return terminal.refuse(QStringLiteral("--vdirsyncer goes with a sync or --enable"));
    if (folder && folder->isEmpty())
        return terminal.refuse(QStringLiteral("the calendar folder's name is empty"));

    return onCommandStore(
        storePath, StoreUse::Create, terminal,
        [&](AlertDb &db) {
            // --enable checks the folder with VdirFolder and keeps the path it gives, not the text
            // typed.
            if (enable) {
                const VdirFolder vdir(*folder);
                if (const QString problem = vdir.problem(); !problem.isEmpty())
                    return terminal.fail(problem + QStringLiteral(" It was not kept."));
                return keepFolder(out, db, vdir.path(), pair);
            }
            // Empty folder and pair are how keepFolder forgets them.
            if (disable)
                return keepFolder(out, db, {}, {});
            // With no folder given, the one kept by --enable is used. A pair given on the command
            // line wins over the kept one.
            if (!folder) {
                const SyncLedger ledger(db);
                folder = ledger.folder();
                if (pair.isEmpty())
                    pair = ledger.pair();
                if (folder->isEmpty())
                    return terminal.refuse(QStringLiteral("sync needs the calendar folder to "
                                                          "sync with (or one set with --enable)"));
            }
            // No --yes here, so any question during the sync is answered No.
            TerminalMessageBoxes boxes(terminal, false);
            SharedState state(db, clock, boxes);
            // --refill selects Refill mode; otherwise the mode is a plain sync.
            const SyncResult result = VdirSync(state).run(
                *folder, refill ? VdirSync::Mode::Refill : VdirSync::Mode::Sync, pair);
            // On a failed sync, vdirsyncer's lines are told first, then the error.
            if (!result.error.isEmpty()) {
                for (const QString &line : result.vdirsyncer)
                    terminal.tell(line);
                return terminal.fail(result.error + QStringLiteral(" Nothing was synced."));
            }
            // Changes are told before vdirsyncer's lines, all on err, ahead of the result on out.
            for (const SyncResult::Change &change : result.changes)
                terminal.tell(SyncResult::lineOf(change));
            for (const QString &line : result.vdirsyncer)
                terminal.tell(line);
            if (json)
                out << QJsonDocument(result.json()).toJson(QJsonDocument::Compact) << "\n";
            else
                out << escapedForTerminal(result.summary()) << "\n";
            // Sends the result out before the exit code is chosen.
            out.flush();
            // The folder is synced; the server is not, until vdirsyncer runs.
            return result.vdirsyncer.isEmpty() ? ExitCode::Done : ExitCode::Failed;
        },
        QStringLiteral("The store was left as it was before the sync."));
}
