/*
 * Prepares, binds and runs statements on the store, turning every failure into the error built by
 * StoreCheck::failureOf. A thread-local map, keyed by connection name, holds reusable prepared
 * statements while a KeptStatements lives for that connection. runAndRead uses that map when an
 * entry exists and a fresh query otherwise.
 */
#include "StoreStatements.h"

#include <unordered_map>

namespace StoreStatements {

namespace {

// The kept statements of each connection (a connection serves one thread), by their text.
using Statements = std::unordered_map<QString, QSqlQuery>;
// The map is thread_local, so each thread sees only its own connections' statements.
thread_local std::unordered_map<QString, Statements> keptStatements;

QSqlQuery prepared(const QSqlDatabase &db, const QString &path, const QString &sql)
{
    QSqlQuery q(db);
    // Forward-only lets the driver skip caching rows that have already been read.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw StoreCheck::failureOf(db, path, q.lastError());
    return q;
}

void execute(QSqlQuery &q, const QSqlDatabase &db, const QString &path, const QVariantList &values)
{
    // Values bind by position: the value at index i fills the i-th placeholder.
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values.at(i));
    if (!q.exec())
        throw StoreCheck::failureOf(db, path, q.lastError());
}

// Runs the statement kept for its text while a KeptStatements is alive, else one of its
// own, and hands its result to `read` before it can run again.
template <typename Read>
auto runAndRead(const QSqlDatabase &db, const QString &path, const QString &sql,
                const QVariantList &values, Read read)
{
    const auto open = keptStatements.find(db.connectionName());
    if (open == keptStatements.end()) {
        QSqlQuery q = prepared(db, path, sql);
        execute(q, db, path, values);
        return read(q);
    }
    Statements &statements = open->second;
    auto kept = statements.find(sql);
    if (kept == statements.end())
        kept = statements.emplace(sql, prepared(db, path, sql)).first;
    QSqlQuery &q = kept->second;
    execute(q, db, path, values);
    auto result = read(q);
    // finish releases the active result, so that the kept statement can run again and no open read
    // lingers on the store.
    q.finish();
    return result;
}

} // namespace

KeptStatements::KeptStatements(const QSqlDatabase &db) : m_connection(db.connectionName())
{
    // This starts an empty set of statements for the connection, which runAndRead finds by the
    // connection's name.
    keptStatements.emplace(m_connection, Statements());
}

KeptStatements::~KeptStatements()
{
    keptStatements.erase(m_connection);
}

QSqlQuery run(const QSqlDatabase &db, const QString &path, const QString &sql,
              const QVariantList &values)
{
    QSqlQuery q = prepared(db, path, sql);
    execute(q, db, path, values);
    return q;
}

int write(const QSqlDatabase &db, const QString &path, const QString &sql,
          const QVariantList &values)
{
    return runAndRead(db, path, sql, values, [](QSqlQuery &q) { return q.numRowsAffected(); });
}

QVariant single(const QSqlDatabase &db, const QString &path, const QString &sql,
                const QVariantList &values)
{
    return runAndRead(db, path, sql, values, [&](QSqlQuery &q) {
        // When next finds no row and there is no error, value(0) gives an invalid QVariant.
        if (!q.next() && q.lastError().isValid())
            throw StoreCheck::failureOf(db, path, q.lastError());
        return q.value(0);
    });
}

bool hasRow(const QSqlDatabase &db, const QString &path, const QString &sql,
            const QVariantList &values)
{
    return runAndRead(db, path, sql, values, [&](QSqlQuery &q) {
        if (q.next())
            return true;
        if (q.lastError().isValid())
            throw StoreCheck::failureOf(db, path, q.lastError());
        return false;
    });
}

} // namespace StoreStatements
