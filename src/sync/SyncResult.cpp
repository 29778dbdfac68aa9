/*
 * Turns a sync's list of changes into log lines, a one-line summary and JSON. Every count is taken
 * afresh by scanning `changes`, so the summary, the JSON totals and the changedStore/changedFolder
 * tests always agree with whatever was appended. The left-alone total adds `filesLeftAlone`, files
 * told at an earlier sync and kept only as a number, to this sync's LeftAlone changes.
 */
#include "SyncResult.h"

#include <QJsonArray>

namespace {

// The phrase that opens each log line and each JSON change's "action"; LeftAlone breaks out of the
// switch to the fallback return.
const char *wordOf(SyncResult::Action action)
{
    switch (action) {
    case SyncResult::Action::AddedToStore: return "added to the store";
    case SyncResult::Action::ChangedInStore: return "changed in the store";
    case SyncResult::Action::DeletedFromStore: return "deleted from the store";
    case SyncResult::Action::AddedToFolder: return "added to the folder";
    case SyncResult::Action::ChangedInFolder: return "changed in the folder";
    case SyncResult::Action::DeletedFromFolder: return "deleted from the folder";
    case SyncResult::Action::Conflict: return "conflict";
    case SyncResult::Action::LeftAlone: break;
    }
    return "left alone";
}

} // namespace

int SyncResult::count(Action action) const
{
    // A full scan of the changes per call; summary() and json() each call it several times.
    return int(std::count_if(changes.cbegin(), changes.cend(),
                             [action](const Change &c) { return c.action == action; }));
}

bool SyncResult::changedStore() const
{
    // True as soon as any store-side action was recorded; e.g. a single DeletedFromStore gives 0 +
    // 0 + 1 > 0.
    return count(Action::AddedToStore) + count(Action::ChangedInStore) +
               count(Action::DeletedFromStore) >
           0;
}

bool SyncResult::changedFolder() const
{
    return count(Action::AddedToFolder) + count(Action::ChangedInFolder) +
               count(Action::DeletedFromFolder) >
           0;
}

QString SyncResult::lineOf(const Change &change)
{
    // The title is quoted, and the file follows it in parentheses, or stands alone when there is
    // no title.
    QString line = QLatin1String(wordOf(change.action)) + QStringLiteral(": ");
    if (!change.title.isEmpty())
        line += QStringLiteral("\"%1\" ").arg(change.title);
    if (!change.file.isEmpty())
        line += change.title.isEmpty() ? change.file : QStringLiteral("(%1)").arg(change.file);
    if (!change.detail.isEmpty())
        line +=
            (change.title.isEmpty() && change.file.isEmpty() ? QString() : QStringLiteral(": ")) +
            change.detail;
    return line;
}

QString SyncResult::summary() const
{
    const int conflicts = count(Action::Conflict);
    // Counted once and used twice so the noun agrees with the number: 1 gives "1 conflict", 0 or 2
    // gives "conflicts".
    const int leftAlone = count(Action::LeftAlone) + filesLeftAlone;
    return QStringLiteral("Synced with %1: in the store %2 added, %3 changed, %4 deleted; in the "
                          "folder %5 added, %6 changed, %7 deleted; %8 %9; %10 left alone.")
        .arg(folder)
        .arg(count(Action::AddedToStore))
        .arg(count(Action::ChangedInStore))
        .arg(count(Action::DeletedFromStore))
        .arg(count(Action::AddedToFolder))
        .arg(count(Action::ChangedInFolder))
        .arg(count(Action::DeletedFromFolder))
        .arg(conflicts)
        .arg(conflicts == 1 ? QStringLiteral("conflict") : QStringLiteral("conflicts"))
        .arg(leftAlone);
}

QJsonObject SyncResult::json() const
{
    QJsonArray lines;
    for (const Change &c : changes)
        lines.append(QJsonObject{{QStringLiteral("action"), QLatin1String(wordOf(c.action))},
                                 {QStringLiteral("title"), c.title},
                                 {QStringLiteral("file"), c.file},
                                 {QStringLiteral("detail"), c.detail}});
    // Builds the added/changed/deleted triple for one side; it is used for the store and for the
    // folder, each with its own three actions.
    const auto side = [this](Action added, Action changed, Action deleted) {
        return QJsonObject{{QStringLiteral("added"), count(added)},
                           {QStringLiteral("changed"), count(changed)},
                           {QStringLiteral("deleted"), count(deleted)}};
    };
    return {{QStringLiteral("folder"), folder},
            {QStringLiteral("store"),
             side(Action::AddedToStore, Action::ChangedInStore, Action::DeletedFromStore)},
            {QStringLiteral("files"),
             side(Action::AddedToFolder, Action::ChangedInFolder, Action::DeletedFromFolder)},
            {QStringLiteral("conflicts"), count(Action::Conflict)},
            {QStringLiteral("leftAlone"), count(Action::LeftAlone) + filesLeftAlone},
            {QStringLiteral("vdirsyncer"), QJsonArray::fromStringList(vdirsyncer)},
            {QStringLiteral("changes"), lines}};
}
