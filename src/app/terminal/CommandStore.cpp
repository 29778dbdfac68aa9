#include "CommandStore.h"

#include "store/StoreFile.h"
#include "store/StoreVersions.h"

std::unique_ptr<AlertDb> openCommandStore(const QString &storePath, StoreUse use,
                                          const TerminalOutput &terminal)
{
    const bool missing = use != StoreUse::Create && StoreFile::isMissing(storePath);
    if (missing && use == StoreUse::ShowMonth) {
        // Reading creates nothing: a store that is not there yet reads as empty.
        terminal.tell(QStringLiteral("there is no alert store at %1 yet; the month is shown "
                                     "without alerts, with the default holidays")
                          .arg(storePath));
        return AlertDb::inMemory();
    }
    if (missing) {
        terminal.fail(QStringLiteral("there is no alert store at %1").arg(storePath));
        return nullptr;
    }
    switch (use) {
    case StoreUse::Read:
    case StoreUse::ShowMonth:
        return std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadOnly);
    case StoreUse::Change:
    case StoreUse::Create: return std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadWrite);
    case StoreUse::Export: break;
    }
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
