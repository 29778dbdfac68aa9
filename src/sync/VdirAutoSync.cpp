#include "VdirAutoSync.h"

#include "SyncLedger.h"
#include "VdirSync.h"
#include "store/AlertDb.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <exception>
#include <memory>

namespace {
// What each sync did, for those who follow the program's log.
Q_LOGGING_CATEGORY(lcSync, "chimewell.sync", QtWarningMsg)

// A sync asks nobody anything; were it to, nobody on its thread could answer.
class NobodyToAsk final : public MessageBoxes
{
public:
    Answer show(const QString &, const QString &, Icon, Buttons buttons) override
    {
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
};

// A command's sync of the same store (with its vdirsyncer runs) is waited for, off the
// program's own thread.
constexpr int lockWaitMs = 15 * 60 * 1000;
} // namespace

// What a sync on its thread came to: its report, or the store's failure.
struct VdirAutoSync::Outcome {
    SyncResult result;
    std::exception_ptr storeFailure;
};

VdirAutoSync::VdirAutoSync(SharedState &state, int settleMs, int lookAgainMs, int serverEveryMs,
                           QObject *parent)
    : QObject(parent), m_state(state), m_serverEveryMs(serverEveryMs)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    m_lookAgain.setInterval(lookAgainMs);
    connect(&m_settle, &QTimer::timeout, this, &VdirAutoSync::syncNow);
    connect(&m_lookAgain, &QTimer::timeout, this, &VdirAutoSync::lookAgain);
    const auto changed = [this] {
        if (!m_folder.isEmpty())
            m_settle.start();
    };
    // A change while a sync runs makes one more sync after it: the sync's own writes
    // cannot be told from another program's, and that one finds nothing to do.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(&m_state.db, &AlertDb::alertsChanged, this, changed);
}

VdirAutoSync::~VdirAutoSync()
{
    if (!m_running)
        return;
    m_running->disconnect(this);
    m_running->requestInterruption();
    m_running->wait();
    delete m_running;
}

void VdirAutoSync::start()
{
    m_lookAgain.start();
    lookAgain(); // a folder set is a folder new to the program: synced at once
}

void VdirAutoSync::lookAgain()
{
    QString folder, pair;
    qint64 version = m_dataVersion;
    if (!m_state.storeFailures.attempt([&] {
            const SyncLedger ledger(m_state.db);
            folder = ledger.folder();
            pair = ledger.pair();
            version = m_state.db.dataVersion();
        }))
        return;
    const bool serverDue =
        !pair.isEmpty() && m_sinceSync.isValid() && m_sinceSync.hasExpired(m_serverEveryMs);
    const bool again = folder != m_folder || pair != m_pair || version != m_dataVersion ||
                       m_failed || !m_folderProblem.isEmpty() || serverDue;
    m_folder = folder;
    m_pair = pair;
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
    if (m_running) {
        m_again = true;
        return;
    }
    m_sinceSync.start();
    const auto outcome = std::make_shared<Outcome>();
    m_running = QThread::create([outcome, storePath = m_state.db.path(), folder = m_folder,
                                 pair = m_pair, &clock = m_state.clock] {
        try {
            AlertDb db(storePath);
            NobodyToAsk boxes;
            SharedState state(db, clock, boxes);
            outcome->result = VdirSync(state, lockWaitMs).run(folder, VdirSync::Mode::Sync, pair);
        } catch (const StoreError &) {
            outcome->storeFailure = std::current_exception();
        } catch (const std::exception &e) {
            outcome->result.error = QStringLiteral("The sync with %1 stopped: %2")
                                        .arg(folder, QString::fromLocal8Bit(e.what()));
        }
    });
    connect(m_running, &QThread::finished, this, [this, outcome] {
        m_running->deleteLater();
        m_running = nullptr;
        take(*outcome);
        if (m_again) {
            m_again = false;
            m_settle.start(0);
        }
    });
    m_running->start();
}

void VdirAutoSync::take(const Outcome &outcome)
{
    const SyncResult &result = outcome.result;
    m_failed = !m_state.storeFailures.attempt([&] {
        if (outcome.storeFailure)
            std::rethrow_exception(outcome.storeFailure);
        m_dataVersion = m_state.db.dataVersion();
    });
    if (m_failed)
        return;
    tellOnce(result.error, m_folderProblem,
             QStringLiteral("Your alerts are kept as they are. Chimewell looks at the folder "
                            "again every minute and syncs as soon as it can use it."));
    // Its run after the merge fails as the one before it did, as a rule; and a folder that
    // cannot be synced with (an emptied one, which vdirsyncer refuses too) is told alone.
    tellOnce(result.error.isEmpty() ? result.vdirsyncer.value(0) : QString(), m_vdirsyncerProblem,
             QStringLiteral("Your alerts and the folder are kept as they are. Chimewell runs "
                            "vdirsyncer again at its next sync."));
    for (const SyncResult::Change &change : std::as_const(result.changes))
        qCInfo(lcSync).noquote() << SyncResult::lineOf(change);
    for (const QString &line : std::as_const(result.vdirsyncer))
        qCInfo(lcSync).noquote() << line;
    if (result.error.isEmpty())
        qCInfo(lcSync).noquote() << result.summary();
    watch();
    emit synced(result);
}

// A problem is told once, until it is gone or becomes another.
void VdirAutoSync::tellOnce(const QString &problem, QString &told, const QString &afterward)
{
    if (!problem.isEmpty() && problem != told) {
        const QString text =
            problem + QStringLiteral("\n\n") + afterward +
            QStringLiteral("\n\nTo stop syncing with it: chimewell sync --disable");
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                m_state.messageBoxes.show(text, QStringLiteral("Chimewell Calendar Folder"),
                                          MessageBoxes::Icon::Warning);
            },
            Qt::QueuedConnection);
    }
    told = problem;
}
