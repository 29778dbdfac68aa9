#pragma once

#include <QSqlDatabase>
#include <QString>

// The store's versions (PRAGMA user_version) and the steps that bring an older store up to
// this program's. A new store is made at version 1 and brought up by the same steps, so a
// migrated store and a new one have the same tables.
namespace StoreVersions {

// The version this program writes, and the newest it reads.
constexpr int current = 5;

// Runs every step above `from`, in order, and sets the store's version to current. Runs
// inside the caller's transaction; returns why a step failed, or empty text.
QString upgrade(QSqlDatabase db, int from);

// Keeps a copy of the store's file beside it before a migration from version `from`:
// path.vN-backup (path.vN-backup-2... when that name is taken), readable by its owner only.
// Returns the copy's path; throws StoreError when it cannot be made, leaving nothing behind.
QString keepBackup(const QString &path, int from);

// A stored title as the rules that keep alerts apart compare it, trimmed of the blanks
// people do not count (UserText::blanks), in SQL. The title indexes of version 2 are made
// on this expression: a statement finds titles through them only when it compares this
// expression, word for word.
QString trimmedTitle();

// An alert's stored columns as one text, in SQL over its kind's table: a snooze keeps it
// and holds only while the alert still has it.
QString alertShape(bool multiAlert);

// The store's own random id, made by the step to version 2; empty on a version-1 store.
QString storeId(QSqlDatabase db);

} // namespace StoreVersions
