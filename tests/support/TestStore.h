#pragma once

#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"

#include "store/AlertDb.h"
#include "store/SharedState.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A fresh store in a temporary folder with the shared state around it, and quick ways to
// put rows into it as a hand-made store would hold them.
struct TestStore {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Data/Nudgery.mdb"));
    std::unique_ptr<AlertDb> db = std::make_unique<AlertDb>(path);
    FakeClock clock;
    FakeMessageBoxes boxes;
    SharedState state{*db, clock, boxes};

    // A store made by the real clock's "now" would count the test clock's earlier minutes
    // as missed, or not, by the day the tests run: nothing is missed unless a test says
    // from when.
    TestStore()
    {
        exec(QStringLiteral("UPDATE Settings SET Value = '9999-12-31T23:59' "
                            "WHERE Name = 'AnnouncedSince'"));
    }

    // Runs a statement with bound values on a second connection to the same file.
    void exec(const QString &sql, const QVariantList &values = {}) { execOn(path, sql, values); }

    // Runs a statement with bound values on a connection of its own to the file at path.
    static void execOn(const QString &path, const QString &sql, const QVariantList &values = {})
    {
        {
            QSqlDatabase c =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-side"));
            c.setDatabaseName(path);
            c.open();
            QSqlQuery q(c);
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            if (!q.exec())
                qFatal("test statement failed: %s", qPrintable(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test-side"));
    }

    // Takes a current store back to an older version's tables: what an older program left.
    static void takeBackTo(const QString &path, int version)
    {
        if (version < 5)
            for (const char *sql : {"DROP TRIGGER AlertsKeptEventDeleted",
                                    "DROP TRIGGER MultiAlertsKeptEventDeleted",
                                    "DROP TABLE KeptEvents"})
                execOn(path, QString::fromLatin1(sql));
        if (version < 4) {
            for (const char *sql : {"DROP TABLE Announced", "DROP TABLE Snoozes",
                                    "DELETE FROM Settings WHERE Name = 'AnnouncedSince'"})
                execOn(path, QString::fromLatin1(sql));
        }
        if (version < 3)
            for (const char *sql :
                 {"DROP TRIGGER AlertsChangedINSERT", "DROP TRIGGER AlertsChangedUPDATE",
                  "DROP TRIGGER AlertsDeleted", "DROP TRIGGER MultiAlertsChangedINSERT",
                  "DROP TRIGGER MultiAlertsChangedUPDATE", "DROP TRIGGER MultiAlertsDeleted",
                  "DROP TABLE SyncItems", "DROP TABLE AlertChanges"})
                execOn(path, QString::fromLatin1(sql));
        if (version < 2)
            for (const char *sql : {"DROP TABLE Settings", "DROP INDEX AlertsByTitle",
                                    "DROP INDEX MultiAlertsByTitle"})
                execOn(path, QString::fromLatin1(sql));
        execOn(path, QStringLiteral("PRAGMA user_version = %1").arg(version));
    }

    void addOneTime(const QString &isoDate, const QString &time, const QString &title,
                    const QVariant &content = QString(), bool ignore = false)
    {
        exec(QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent, "
                            "\"Ignore\") VALUES(?, ?, ?, ?, ?)"),
             {isoDate, time, title, content, int(ignore)});
    }

    // A recurring alert's row as stored: dates ISO text, times as the editor writes them
    // (any text, for a hand-made store's odd ones), every `interval` unit (1 minute .. 6
    // year) `frequency` times.
    struct RecurringFields {
        QString date;
        QString time;
        QString endDate;
        QString endTime;
        RepeatNumber frequency = 1;
        RepeatNumber interval = 1;
        QString title;
        bool ignore = false;
    };
    void addRecurring(const RecurringFields &row)
    {
        exec(QStringLiteral("INSERT INTO MultiAlerts(AlertDate, AlertTime, AlertEndDate, "
                            "AlertEndTime, AlertFrequency, AlertInterval, AlertTitle, "
                            "AlertContent, \"Ignore\") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {row.date, row.time, row.endDate, row.endTime, row.frequency, row.interval, row.title,
              QString(), int(row.ignore)});
    }
};
