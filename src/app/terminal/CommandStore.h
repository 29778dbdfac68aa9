#pragma once

#include "TerminalOutput.h"
#include "store/AlertDb.h"

#include <QString>
#include <memory>

// How a command uses the alert store, which decides how it is opened.
enum class StoreUse {
    Read,      // as it is; a missing store is a failure
    ShowMonth, // as it is; a missing store shows as an empty month, and the user is told
    Change,    // for writing; a missing store is a failure: nothing to change
    Create,    // for writing; a missing store and its folder are created
    Export,    // as it is, unless it is too old to give its alerts lasting UIDs
};

// Opens the store at storePath as `use` needs it. Returns null, the failure told, where it
// is missing and `use` needs one. Throws StoreError where it cannot be opened.
std::unique_ptr<AlertDb> openCommandStore(const QString &storePath, StoreUse use,
                                          const TerminalOutput &terminal);

// The one way a command works on the store: opens it, runs body(AlertDb &) and returns its
// exit code. A store that cannot be opened or fails on the way is told on err, followed by
// notDone (what did not happen, where the message alone would not say), and gives
// ExitCode::Failed.
template <typename Body>
int onCommandStore(const QString &storePath, StoreUse use, const TerminalOutput &terminal,
                   Body body, const QString &notDone = {})
{
    try {
        const std::unique_ptr<AlertDb> db = openCommandStore(storePath, use, terminal);
        return db ? body(*db) : ExitCode::Failed;
    } catch (const StoreError &e) {
        const QString message = QString::fromUtf8(e.what());
        return terminal.fail(notDone.isEmpty() ? message : message + QLatin1Char(' ') + notDone);
    }
}
