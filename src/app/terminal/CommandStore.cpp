/*
 * Checks first whether the store file is missing or holds nothing, except for Create, which opens
 * it for writing in every case. For ShowMonth a store that is not there reads as an empty
 * in-memory store; for every other use it is a told failure that returns null. Otherwise the use
 * picks read-only or read-write access. Export reopens the store for writing only when its version
 * is below 2.
 */
#include "CommandStore.h"

#include "store/StoreFile.h"
#include "store/StoreVersions.h"

std::unique_ptr<AlertDb> openCommandStore(const QString &storePath, StoreUse use,
                                          const TerminalOutput &terminal)
{
    const bool missing = use != StoreUse::Create && StoreFile::isMissing(storePath);
    // What a making cut short left reads as a store not there yet; a write makes it anew.
    const bool empty = use != StoreUse::Create && StoreFile::holdsNothing(storePath);
    const QString none = empty ? QStringLiteral("the alert store %1 holds nothing (its making "
                                                "had been cut short); adding an alert makes it "
                                                "anew")
                                     .arg(storePath)
                               : QStringLiteral("there is no alert store at %1").arg(storePath);
    // The message ends in " yet" only when the file is missing, not when it is empty.
    if ((missing || empty) && use == StoreUse::ShowMonth) {
        // Reading creates nothing: a store that is not there yet reads as empty.
        terminal.tell(none + (missing ? QStringLiteral(" yet") : QString()) +
                      QStringLiteral("; the month is shown without alerts, with the default "
                                     "holidays"));
        return AlertDb::inMemory();
    }
    if (missing || empty) {
        terminal.fail(none);
        return nullptr;
    }
    switch (use) {
    case StoreUse::Read:
    case StoreUse::ShowMonth:
        return std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadOnly);
    case StoreUse::Change:
    case StoreUse::Create: {
        auto db = std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadWrite);
        // A note from the opened store is told, but the command goes on.
        if (const QString note = db->makingNote(); !note.isEmpty())
            terminal.tell(note);
        return db;
    }
    case StoreUse::Export: break;
    }
    auto db = std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadOnly);
    if (db->storeVersion() >= 2)
        return db;
    // The read-only handle is released before the same file is opened again for writing.
    db.reset();
    db = std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadWrite);
    terminal.tell(QStringLiteral("the alert store %1 was brought to store version %2, which "
                                 "gives its alerts lasting UIDs; a copy of the old file was "
                                 "kept beside it")
                      .arg(storePath)
                      .arg(StoreVersions::current));
    return db;
}
