#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Another program that holds the store: a connection of its own that takes the store with
// BEGIN EXCLUSIVE (no other connection may read it then), may change it meanwhile, and lets
// it go with commit().
class StoreHolder
{
public:
    explicit StoreHolder(const QString &path)
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        c.setDatabaseName(path);
        if (!c.open() || !QSqlQuery(c).exec(QStringLiteral("BEGIN EXCLUSIVE")))
            qFatal("cannot hold the store %s", qPrintable(path));
    }
    ~StoreHolder()
    {
        commit();
        QSqlDatabase::database(name(), false).close();
        QSqlDatabase::removeDatabase(name());
    }
    StoreHolder(const StoreHolder &) = delete;
    StoreHolder &operator=(const StoreHolder &) = delete;

    // A statement inside the held transaction.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(QSqlDatabase::database(name(), false));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("held statement failed: %s", qPrintable(sql));
    }
    // Lets the store go, its changes written.
    void commit()
    {
        if (m_held)
            QSqlQuery(QSqlDatabase::database(name(), false)).exec(QStringLiteral("COMMIT"));
        m_held = false;
    }

private:
    static QString name() { return QStringLiteral("test-holder"); }
    bool m_held = true;
};
