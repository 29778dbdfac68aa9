#pragma once

#include "SyncResult.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class QThread;
struct SharedState;

// The running program's own sync with the calendar folder kept by `chimewell sync
// --enable`: at its start, a few seconds after a change in the folder (the changes of a
// burst, vdirsyncer writing many files, settle into one sync) and after the program's own
// changes to alerts. Each minute it looks again for a folder set or forgotten meanwhile, a
// store changed by another program and a sync that failed; with a vdirsyncer pair kept
// beside the folder, it also syncs every few minutes, for what changed on the server.
//
// Each sync runs on a thread of its own, with a connection of its own to the store, so
// that the icon, the timer and the windows never wait on the folder, the server or the
// repeats a file holds; a change meanwhile makes one more sync after it. What a sync
// writes reaches the calendar and the due-alert timer through synced() and the store's
// data version. A folder that vanishes, is emptied or cannot be read, and vdirsyncer
// failing, are each told once, until they work again; a store that fails, once a spell,
// as the store's failures are.
class VdirAutoSync : public QObject
{
    Q_OBJECT
public:
    explicit VdirAutoSync(SharedState &state, int settleMs = 2000, int lookAgainMs = 60000,
                          int serverEveryMs = 300000, QObject *parent = nullptr);
    // A sync under way is finished first; vdirsyncer is stopped.
    ~VdirAutoSync() override;

    void start();
    // The folder synced with; empty when none is set.
    const QString &folder() const { return m_folder; }

signals:
    void synced(const SyncResult &result);

private:
    struct Outcome;

    void lookAgain();
    void syncNow();
    void take(const Outcome &outcome);
    void tellOnce(const QString &problem, QString &told, const QString &afterward);
    void watch();

    SharedState &m_state;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_lookAgain;
    const int m_serverEveryMs;
    QElapsedTimer m_sinceSync;
    QString m_folder;
    QString m_pair;
    qint64 m_dataVersion = -1;
    QThread *m_running = nullptr; // the sync under way
    bool m_again = false;         // asked for while one was under way
    bool m_failed = false;
    QString m_folderProblem;     // told; empty while the folder can be used
    QString m_vdirsyncerProblem; // told; empty while vdirsyncer works
};
