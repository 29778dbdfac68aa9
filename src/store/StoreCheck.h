#pragma once

#include "StoreError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The checks of an opened store file, and the wording of every failure of the store: each
// names the file and the real cause (busy, no permission, damaged, newer, another
// program's database).
namespace StoreCheck {

// Refuses a store of a newer Chimewell, a damaged one and another program's database
// before anything is read from its tables or written to it. wholeFile also reads every
// page (SQLite's quick check). Returns the store's version.
int checkOpened(const QSqlDatabase &db, const QString &path, bool wholeFile);

// Why a statement on the store failed.
StoreError failureOf(const QSqlDatabase &db, const QString &path, const QSqlError &error);

// How long statements on db wait for another program's lock at the moment, in milliseconds.
int busyWaitOf(const QSqlDatabase &db);

} // namespace StoreCheck
