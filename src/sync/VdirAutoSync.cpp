#include "VdirAutoSync.h"

#include "SyncLedger.h"
#include "VdirSync.h"
#include "store/AlertDb.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace {
// What each sync did, for those who follow the program's log.
Q_LOGGING_CATEGORY(lcSync, "chimewell.sync", QtWarningMsg)
} // namespace

VdirAutoSync::VdirAutoSync(SharedState &state, int settleMs, int lookAgainMs, QObject *parent)
    : QObject(parent), m_state(state)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    m_lookAgain.setInterval(lookAgainMs);
    connect(&m_settle, &QTimer::timeout, this, &VdirAutoSync::syncNow);
    connect(&m_lookAgain, &QTimer::timeout, this, &VdirAutoSync::lookAgain);
    const auto changed = [this] {
        if (!m_syncing && !m_folder.isEmpty())
            m_settle.start();
    };
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(&m_state.db, &AlertDb::alertsChanged, this, changed);
}

void VdirAutoSync::start()
{
    m_lookAgain.start();
    lookAgain();
    if (!m_folder.isEmpty())
        syncNow();
}

void VdirAutoSync::lookAgain()
{
    QString folder;
    qint64 version = m_dataVersion;
    if (!m_state.storeFailures.attempt([&] {
            folder = SyncLedger(m_state.db).folder();
            version = m_state.db.dataVersion();
        }))
        return;
    const bool again =
        folder != m_folder || version != m_dataVersion || m_failed || !m_folderProblem.isEmpty();
    m_folder = folder;
    watch();
    if (again && !m_folder.isEmpty())
        m_settle.start(0);
}

// A folder that vanished and came back is watched again.
void VdirAutoSync::watch()
{
    const QStringList watched = m_watcher.directories();
    if (watched == QStringList{m_folder})
        return;
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    if (!m_folder.isEmpty() && QFileInfo(m_folder).isDir())
        m_watcher.addPath(m_folder);
}

void VdirAutoSync::syncNow()
{
    if (m_folder.isEmpty())
        return;
    m_syncing = true;
    SyncResult result;
    m_failed = !m_state.storeFailures.attempt([&] {
        result = VdirSync(m_state).run(m_folder);
        m_dataVersion = m_state.db.dataVersion();
    });
    m_syncing = false;
    if (m_failed)
        return;
    if (!result.error.isEmpty() && result.error != m_folderProblem) {
        const QString text =
            result.error +
            QStringLiteral("\n\nYour alerts are kept as they are. Chimewell looks for the folder "
                           "again every minute and syncs as soon as it can use it.\n\nTo stop "
                           "syncing with it: chimewell sync --disable");
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                m_state.messageBoxes.show(text, QStringLiteral("Chimewell Calendar Folder"),
                                          MessageBoxes::Icon::Warning);
            },
            Qt::QueuedConnection);
    }
    m_folderProblem = result.error;
    for (const SyncResult::Change &change : std::as_const(result.changes))
        qCInfo(lcSync).noquote() << SyncResult::lineOf(change);
    if (result.error.isEmpty())
        qCInfo(lcSync).noquote() << result.summary();
    watch();
    emit synced(result);
}
