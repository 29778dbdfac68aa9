#pragma once

#include "SyncResult.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

struct SharedState;

// The running program's own sync with the calendar folder kept by `chimewell sync
// --enable`: at its start, a few seconds after a change in the folder (the changes of a
// burst, vdirsyncer writing many files, settle into one sync) and after the program's own
// changes to alerts. Each minute it looks again for a folder set or forgotten meanwhile, a
// store changed by another program and a sync that failed. What a sync writes reaches the
// calendar and the due-alert timer as every change of the store does. A folder that
// vanishes or cannot be read is told once, until it can be used again; a store that fails,
// once a spell, as the store's failures are.
class VdirAutoSync : public QObject
{
    Q_OBJECT
public:
    explicit VdirAutoSync(SharedState &state, int settleMs = 2000, int lookAgainMs = 60000,
                          QObject *parent = nullptr);

    void start();
    // The folder synced with; empty when none is set.
    const QString &folder() const { return m_folder; }

signals:
    void synced(const SyncResult &result);

private:
    void lookAgain();
    void syncNow();
    void watch();

    SharedState &m_state;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_lookAgain;
    QString m_folder;
    qint64 m_dataVersion = -1;
    bool m_syncing = false;
    bool m_failed = false;
    QString m_folderProblem; // told; empty while the folder can be used
};
