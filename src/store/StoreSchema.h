#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The store's tables: what a new store is made of, and what an opened one must have.
namespace StoreSchema {

// Creates the tables and the default holiday rules on an open, empty database: version 1's,
// then every step to the current version, as an older store is migrated. Returns why it
// failed, or empty text.
QString build(QSqlDatabase db);

// The tables a store of that version must have, each as its name and then its columns.
QList<QStringList> requiredColumns(int version);

} // namespace StoreSchema
