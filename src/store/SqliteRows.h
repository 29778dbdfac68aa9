#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// The rows of one statement read through SQLite's own interface on the store's connection,
// for the readers of every row of a table (the listings, the export, the sync): a value
// costs what SQLite costs, without the copy of the whole row that QSqlQuery makes. Values read as QSqlQuery reads them (a
// text as the UTF-16 SQLite gives, a number as a number); a failure on the way is thrown as
// a StoreError naming its cause. It takes the connection's handle from Qt's SQLite driver,
// so both must use one SQLite library: the system's, which Debian's driver links.
class SqliteRows
{
public:
    SqliteRows(const QSqlDatabase &db, const QString &path, const QString &sql);
    ~SqliteRows();
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    bool next();
    QVariant value(int column) const;
    // The same as value(column).toString() and .toLongLong(), without the QVariant.
    QString text(int column) const;
    qint64 number(int column) const;

private:
    [[noreturn]] void fail(int code) const;

    QSqlDatabase m_db;
    QString m_path;
    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};
