#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What a sync did: one change per line, and the counts of its summary.
struct SyncResult {
    enum class Action {
        AddedToStore,
        ChangedInStore,
        DeletedFromStore,
        AddedToFolder,
        ChangedInFolder,
        DeletedFromFolder,
        Conflict,
        LeftAlone, // a file Chimewell cannot hold, or an alert it cannot write
    };
    struct Change {
        Action action;
        QString title;
        QString file;
        QString detail; // for a conflict, which side was kept and where the other went; else why
    };

    QString folder;
    QString error; // the folder cannot be used: nothing was synced
    QList<Change> changes;
    QStringList vdirsyncer; // why each run of vdirsyncer failed, one line each
    int filesLeftAlone = 0; // files Chimewell does not hold, told before and not read again

    int count(Action action) const;
    bool changedStore() const;
    bool changedFolder() const;

    // added to the store: "Dentist" (dentist.ics); left alone: notes.ics: why
    static QString lineOf(const Change &change);
    // Synced with DIR: in the store 1 added, 0 changed, 0 deleted; in the folder ...
    QString summary() const;
    QJsonObject json() const;
};
