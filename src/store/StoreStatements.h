#pragma once

#include "StoreCheck.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The statements on the store: each prepared with its values bound, never spliced in, and
// each failure thrown as a StoreError in words that name the file and the cause.
namespace StoreStatements {

// While one is alive, the statements run on its connection are prepared once and run again
// with new values: a transaction of many writes (an import) runs the same few statements for
// every alert. Only the statements run by write(), single() and hasRow() are kept: a
// statement whose rows the caller walks stays its own.
class KeptStatements
{
public:
    explicit KeptStatements(const QSqlDatabase &db);
    ~KeptStatements();
    KeptStatements(const KeptStatements &) = delete;
    KeptStatements &operator=(const KeptStatements &) = delete;

private:
    QString m_connection;
};

// Runs a prepared statement with its bound values, or reports why it failed.
QSqlQuery run(const QSqlDatabase &db, const QString &path, const QString &sql,
              const QVariantList &values = {});
// Runs a statement that returns no rows (an INSERT, an UPDATE, a savepoint); returns the
// number of rows it changed.
int write(const QSqlDatabase &db, const QString &path, const QString &sql,
          const QVariantList &values = {});
// The first column of a statement's first row.
QVariant single(const QSqlDatabase &db, const QString &path, const QString &sql,
                const QVariantList &values = {});
// Whether a statement finds a row.
bool hasRow(const QSqlDatabase &db, const QString &path, const QString &sql,
            const QVariantList &values);

// Every row of a statement, one at a time. A damaged page met on the way fails the
// statement: a list cut short there is never taken for the whole.
template <typename Make, typename Visit>
void eachRow(const QSqlDatabase &db, const QString &path, const QString &sql,
             const QVariantList &values, Make make, Visit visit)
{
    QSqlQuery q = run(db, path, sql, values);
    while (q.next())
        visit(make(q));
    if (q.lastError().isValid())
        throw StoreCheck::failureOf(db, path, q.lastError());
}

template <typename Row, typename Make>
QList<Row> rows(const QSqlDatabase &db, const QString &path, const QString &sql,
                const QVariantList &values, Make make)
{
    QList<Row> out;
    eachRow(db, path, sql, values, make, [&out](Row row) { out.append(std::move(row)); });
    return out;
}

} // namespace StoreStatements
