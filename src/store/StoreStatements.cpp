#include "StoreStatements.h"

namespace StoreStatements {

QSqlQuery run(const QSqlDatabase &db, const QString &path, const QString &sql,
              const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw StoreCheck::failureOf(db, path, q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw StoreCheck::failureOf(db, path, q.lastError());
    return q;
}

QVariant single(const QSqlDatabase &db, const QString &path, const QString &sql,
                const QVariantList &values)
{
    QSqlQuery q = run(db, path, sql, values);
    if (!q.next() && q.lastError().isValid())
        throw StoreCheck::failureOf(db, path, q.lastError());
    return q.value(0);
}

bool hasRow(const QSqlDatabase &db, const QString &path, const QString &sql,
            const QVariantList &values)
{
    QSqlQuery q = run(db, path, sql, values);
    if (q.next())
        return true;
    if (q.lastError().isValid())
        throw StoreCheck::failureOf(db, path, q.lastError());
    return false;
}

} // namespace StoreStatements
