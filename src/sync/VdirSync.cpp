#include "VdirSync.h"

#include "SyncLedger.h"
#include "VdirFolder.h"
#include "VdirItem.h"
#include "Vdirsyncer.h"
#include "ical/AlertImport.h"
#include "ical/CalendarExport.h"
#include "ical/EventPatch.h"
#include "store/AlertDb.h"
#include "store/AlertRecord.h"
#include "store/Clock.h"
#include "store/KeptEvents.h"
#include "store/SharedState.h"
#include "store/WriteTransaction.h"

#include <QCryptographicHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>

namespace {

using Action = SyncResult::Action;

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// A file read in this sync.
struct ReadFile {
    VdirEntry entry;
    QByteArray bytes;
    QByteArray hash;
    VdirItem item;
};

// An alert that goes to the folder; in a conflict the store's side won, and the file's
// bytes are kept first.
struct Export {
    qint64 key = 0;
    QString fileName;
    QString uid;
    Action action = Action::AddedToFolder;
    QByteArray loser;
};

// A file whose alert comes into the store: new (key 0) or in place of alert `key`, whose
// content must still be what the sync read. In a conflict the file's side won, and the
// alert's version is kept first.
struct Import {
    ReadFile file;
    qint64 key = 0;
    QByteArray expected;
    bool conflict = false;
};

// What a sync does, worked out from both sides before anything is written.
struct Plan {
    QList<Export> exports;
    QList<Import> imports;
    QList<SyncedItem> folderDeletes; // files whose alert was deleted in the store
    QList<SyncedItem> storeDeletes;  // alerts whose file was deleted, as last synced
    QList<SyncedItem> records;       // seen again unchanged (a new time), or left alone
    QStringList forgets;
    // Alerts synced before their events were kept: their files as last synced, to keep.
    QHash<qint64, QByteArray> lastTexts;
};

bool multiOf(qint64 key)
{
    return key % 2 == 1;
}

int recNoOf(qint64 key)
{
    return int(key / 2);
}

QDateTime utcOf(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

class SyncRun
{
public:
    SyncRun(SharedState &state, const VdirFolder &folder, SyncResult &result, VdirSync::Mode mode)
        : m_state(state), m_folder(folder), m_result(result), m_ledger(state.db),
          m_storeId(state.db.storeId()), m_kept(state.db), m_mode(mode)
    {
    }

    // Sets the result's error, planning nothing, when the folder was emptied.
    void plan(const QList<VdirEntry> &entries);
    // Returns why the files written cannot be recorded, or empty text.
    QString writeFolder();
    void writeStore();

private:
    void planFile(const VdirEntry &entry);
    void planGone(const SyncedItem &item);
    Export refillOf(const SyncedItem &item) const;
    void planItem(const SyncedItem &item, ReadFile file, bool changed);
    bool readFile(const VdirEntry &entry, ReadFile *file);
    void leaveAlone(const ReadFile &file, const QString &why);
    void tell(Action action, const QString &title, const QString &file, const QString &detail = {})
    {
        m_result.changes.append({action, title, file, detail});
    }
    // The alerts' files as export writes them, by key; why not, for those it cannot write.
    QHash<qint64, QByteArray> eventsOf(const QSet<qint64> &keys, QHash<qint64, QString> *whyNot);
    // The UID an alert keeps; one made from its RecNo when it keeps none yet.
    QString uidOfAlert(qint64 key) const
    {
        return m_keptUids.value(key, CalendarExport::uidOf(multiOf(key), recNoOf(key), m_storeId));
    }
    // The event an alert's file is made from: its kept text, else the file as last synced.
    QByteArray lastTextOf(qint64 key) const;
    void keepEvents();
    QString keepLoser(const QString &fileName, const QByteArray &bytes);
    SyncedItem itemOf(const QString &uid, qint64 key, const VdirEntry &entry,
                      const QByteArray &hash) const;

    SharedState &m_state;
    const VdirFolder &m_folder;
    SyncResult &m_result;
    SyncLedger m_ledger;
    const QString m_storeId;
    KeptEvents m_kept;
    QHash<qint64, QString> m_keptUids;
    QSet<qint64> m_withoutText;
    QHash<QString, QByteArray> m_writtenBytes; // by file name
    const VdirSync::Mode m_mode;
    QHash<QString, SyncedItem> m_items;
    QHash<qint64, AlertState> m_alerts;
    QSet<qint64> m_linked; // alerts that have their file
    Plan m_plan;
    QList<SyncedItem> m_written; // files written, for the store to record
};

SyncedItem SyncRun::itemOf(const QString &uid, qint64 key, const VdirEntry &entry,
                           const QByteArray &hash) const
{
    return {entry.name, uid,        multiOf(key), recNoOf(key),
            hash,       entry.size, entry.time,   m_alerts.value(key).hash};
}

bool SyncRun::readFile(const VdirEntry &entry, ReadFile *file)
{
    QString error;
    file->entry = entry;
    file->bytes = m_folder.read(entry.name, &error);
    if (!error.isEmpty()) {
        tell(Action::LeftAlone, {}, entry.name, error);
        return false;
    }
    file->hash = hashOf(file->bytes);
    return true;
}

void SyncRun::leaveAlone(const ReadFile &file, const QString &why)
{
    m_plan.records.append({file.entry.name,
                           file.item.uid,
                           false,
                           0,
                           file.hash,
                           file.entry.size,
                           file.entry.time,
                           {}});
    tell(Action::LeftAlone, file.item.event.summary, file.entry.name, why);
}

void SyncRun::plan(const QList<VdirEntry> &entries)
{
    m_items = m_ledger.items();
    m_alerts = m_ledger.alerts();
    m_keptUids = m_kept.uids();
    m_withoutText = m_kept.withoutText();
    for (const SyncedItem &item : std::as_const(m_items))
        if (item.recNo > 0 && m_alerts.contains(SyncLedger::keyOf(item.multiAlert, item.recNo)))
            m_linked.insert(SyncLedger::keyOf(item.multiAlert, item.recNo));

    // A folder made anew, on a disk not mounted or emptied by mistake says nothing of the
    // alerts it held: refilled, it would give other programs copies of their own events;
    // taken as it is, every alert would be deleted. Only the user can say which.
    if (entries.isEmpty() && !m_linked.isEmpty() && m_mode == VdirSync::Mode::Sync) {
        const qsizetype held = m_linked.size();
        m_result.error =
            QStringLiteral("The calendar folder %1 is empty, though it held the files of %2 at "
                           "the last sync (a folder made anew, or on a disk not mounted?); "
                           "\"chimewell sync --refill %1\" writes every alert back to it under "
                           "its own UID.")
                .arg(m_folder.path(),
                     held == 1 ? QStringLiteral("1 alert") : QStringLiteral("%1 alerts").arg(held));
        return;
    }

    QSet<QString> present;
    for (const VdirEntry &entry : entries) {
        present.insert(entry.name);
        planFile(entry);
    }
    for (const SyncedItem &item : std::as_const(m_items))
        if (!present.contains(item.fileName))
            planGone(item);
    // Alerts new in the store.
    for (auto it = m_alerts.cbegin(); it != m_alerts.cend(); ++it)
        if (!m_linked.contains(it.key()))
            m_plan.exports.append({it.key(),
                                   VdirFolder::fileNameOf(uidOfAlert(it.key())),
                                   uidOfAlert(it.key()),
                                   Action::AddedToFolder,
                                   {}});
}

// A file gone from the folder since the last sync: its alert is deleted, or with --refill
// written back.
void SyncRun::planGone(const SyncedItem &item)
{
    const qint64 key = SyncLedger::keyOf(item.multiAlert, item.recNo);
    const auto alert = m_alerts.constFind(key);
    if (item.recNo == 0 || alert == m_alerts.cend())
        m_plan.forgets.append(item.fileName);
    else if (m_mode == VdirSync::Mode::Refill)
        m_plan.exports.append(refillOf(item));
    else if (alert->hash == item.rowHash)
        m_plan.storeDeletes.append(item);
    else // changed in the store since: a change beats a delete
        m_plan.exports.append({key, item.fileName, item.uid, Action::Conflict, {}});
}

// The alert of a file gone from the folder, written back as the file it was: its name and
// the UID other programs know it by.
Export SyncRun::refillOf(const SyncedItem &item) const
{
    return {SyncLedger::keyOf(item.multiAlert, item.recNo),
            item.fileName,
            item.uid,
            Action::AddedToFolder,
            {}};
}

void SyncRun::planFile(const VdirEntry &entry)
{
    const auto known = m_items.constFind(entry.name);
    if (known != m_items.cend() && known->fileSize == entry.size && known->fileTime == entry.time) {
        if (known->recNo == 0)
            ++m_result.filesLeftAlone;
        else
            planItem(*known, {entry, {}, known->fileHash, {}}, false);
        return;
    }
    ReadFile file;
    if (!readFile(entry, &file))
        return;
    const bool changed = known == m_items.cend() || known->fileHash != file.hash;
    if (known != m_items.cend() && !changed) { // touched, not changed: seen at its new time
        SyncedItem seen = *known;
        seen.fileSize = entry.size;
        seen.fileTime = entry.time;
        m_plan.records.append(seen);
        if (known->recNo == 0)
            ++m_result.filesLeftAlone;
        else
            planItem(*known, file, false);
        return;
    }
    file.item = VdirItem::read(file.bytes, entry.name);
    if (known != m_items.cend() && known->recNo > 0) {
        planItem(*known, file, true);
        return;
    }
    // A file of one of this store's alerts that is not recorded: written by a sync that
    // stopped before it recorded it. It is that alert's file again, which the alert then
    // writes afresh.
    static const QRegularExpression ownUid(
        QStringLiteral("^(multi)?alert-(\\d+)-(\\w+)@chimewell$"));
    if (const auto match = ownUid.match(file.item.uid);
        match.hasMatch() && match.captured(3) == m_storeId && !m_storeId.isEmpty()) {
        const qint64 key =
            SyncLedger::keyOf(match.capturedLength(1) > 0, match.captured(2).toInt());
        if (m_alerts.contains(key) && !m_linked.contains(key)) {
            m_linked.insert(key);
            m_plan.exports.append({key, entry.name, file.item.uid, Action::ChangedInFolder, {}});
            return;
        }
    }
    // A file whose UID an alert keeps is that alert's file (a copied folder, a ledger
    // forgotten): never a second copy. Unchanged since the alert's kept text, it is only
    // recorded; changed, it is taken as changed in the folder.
    if (const auto owner = m_kept.alertOf(file.item.uid);
        owner && m_alerts.contains(*owner) && !m_linked.contains(*owner)) {
        m_linked.insert(*owner);
        const SyncedItem item = itemOf(file.item.uid, *owner, entry, hashOf(lastTextOf(*owner)));
        if (item.fileHash == file.hash)
            m_plan.records.append(itemOf(file.item.uid, *owner, entry, file.hash));
        else
            planItem(item, file, true);
        return;
    }
    if (!file.item.whyNot.isEmpty())
        leaveAlone(file, file.item.whyNot);
    else
        m_plan.imports.append({file, 0, {}, false});
}

// A file that carries an alert, as last synced: what changed on which side.
void SyncRun::planItem(const SyncedItem &item, ReadFile file, bool changed)
{
    const qint64 key = SyncLedger::keyOf(item.multiAlert, item.recNo);
    // An alert synced before events were kept takes its file as last synced.
    if (!changed && m_withoutText.contains(key) && m_alerts.contains(key)) {
        if (file.bytes.isEmpty())
            readFile(file.entry, &file);
        if (file.hash == item.fileHash)
            m_plan.lastTexts.insert(key, file.bytes);
    }
    const auto alert = m_alerts.constFind(key);
    // An alert whose kind changed keeps its UID under its new RecNo: the file stays its own.
    if (const auto moved = alert == m_alerts.cend() ? m_kept.alertOf(item.uid) : std::nullopt;
        moved && m_alerts.contains(*moved) && !m_linked.contains(*moved)) {
        m_linked.insert(*moved);
        SyncedItem relinked = item;
        relinked.multiAlert = multiOf(*moved);
        relinked.recNo = recNoOf(*moved);
        relinked.rowHash.clear(); // changed since, as far as the ledger knows
        planItem(relinked, file, changed);
        return;
    }
    if (alert == m_alerts.cend()) { // deleted in the store
        if (!changed)
            m_plan.folderDeletes.append(item);
        else if (!file.item.whyNot.isEmpty())
            leaveAlone(file, file.item.whyNot);
        else // changed in the folder since: a change beats a delete
            m_plan.imports.append({file, 0, {}, true});
        return;
    }
    const bool alertChanged = alert->hash != item.rowHash;
    if (changed && !file.item.whyNot.isEmpty()) {
        // Never overwritten: the alert stays as it is, the file too, until it can be read.
        tell(Action::LeftAlone, alert->title, item.fileName, file.item.whyNot);
        return;
    }
    if (changed && alertChanged) {
        const qint64 fileTime =
            file.item.lastModified > 0 ? file.item.lastModified : file.entry.time / 1000000000;
        if (alert->changed >= fileTime)
            m_plan.exports.append({key, item.fileName, item.uid, Action::Conflict, file.bytes});
        else
            m_plan.imports.append({file, key, alert->hash, true});
    } else if (changed) {
        m_plan.imports.append({file, key, alert->hash, false});
    } else if (alertChanged) {
        m_plan.exports.append({key, item.fileName, item.uid, Action::ChangedInFolder, {}});
    }
}

QHash<qint64, QByteArray> SyncRun::eventsOf(const QSet<qint64> &keys,
                                            QHash<qint64, QString> *whyNot)
{
    QHash<qint64, QByteArray> out;
    if (keys.isEmpty())
        return out;
    QHash<qint64, QString> uids;
    for (const Export &e : std::as_const(m_plan.exports))
        uids.insert(e.key, e.uid);
    for (const SyncedItem &item : std::as_const(m_items))
        if (item.recNo > 0 && !uids.contains(SyncLedger::keyOf(item.multiAlert, item.recNo)))
            uids.insert(SyncLedger::keyOf(item.multiAlert, item.recNo), item.uid);
    const QDateTime now = m_state.clock.now();
    const auto put = [&](qint64 key, const QByteArray &event, const QString &why) {
        if (event.isEmpty())
            whyNot->insert(key, why);
        else
            out.insert(key, CalendarExport::calendarOf(event));
    };
    const auto lastModified = [&](qint64 key) {
        const qint64 changed = m_alerts.value(key).changed;
        return changed > 0 ? utcOf(changed) : now.toUTC();
    };
    // An alert whose calendar event is kept sends that event, patched where it changed.
    const auto patched = [&](qint64 key, const auto &row, QString *why) {
        const QByteArray last = lastTextOf(key);
        if (last.isEmpty())
            return std::optional<QByteArray>();
        const QByteArray text = EventPatch::patched(last, row, now.toUTC(), lastModified(key), why);
        if (text.isEmpty())
            whyNot->insert(key, *why);
        else
            out.insert(key, text);
        return std::optional(text);
    };
    m_state.db.forEachOneTimeAlert([&](const OneTimeAlertRow &row) {
        const qint64 key = SyncLedger::keyOf(false, row.RecNo);
        if (!keys.contains(key))
            return;
        QString why;
        if (!patched(key, row, &why))
            put(key,
                CalendarExport::oneTimeEvent(row, uids.value(key), now, &why, lastModified(key)),
                why);
    });
    m_state.db.forEachRecurringAlert([&](const RecurringAlertRow &row) {
        const qint64 key = SyncLedger::keyOf(true, row.RecNo);
        if (!keys.contains(key))
            return;
        QString why;
        if (!patched(key, row, &why))
            put(key,
                CalendarExport::recurringEvent(row, uids.value(key), now, &why, lastModified(key)),
                why);
    });
    return out;
}

QByteArray SyncRun::lastTextOf(qint64 key) const
{
    if (const auto event = m_kept.find(multiOf(key), recNoOf(key)); event && !event->text.isEmpty())
        return event->text;
    return m_plan.lastTexts.value(key);
}

// What the folder now holds of each alert is its kept event, under the UID its file has.
void SyncRun::keepEvents()
{
    for (auto it = m_plan.lastTexts.cbegin(); it != m_plan.lastTexts.cend(); ++it)
        m_kept.keep(multiOf(it.key()), recNoOf(it.key()), m_keptUids.value(it.key()), it.value());
    for (const SyncedItem &item : std::as_const(m_written))
        m_kept.keep(item.multiAlert, item.recNo, item.uid, m_writtenBytes.value(item.fileName));
}

QString SyncRun::keepLoser(const QString &fileName, const QByteArray &bytes)
{
    QString error;
    const QString kept = m_folder.keepConflict(fileName, bytes, m_state.clock.now(), &error);
    if (kept.isEmpty())
        tell(Action::LeftAlone, {}, fileName,
             QStringLiteral("a conflict was left unsettled: %1").arg(error));
    return kept;
}

// The folder's side, before the store is locked: the alerts' files written, the deleted
// alerts' files removed, and the losers of conflicts kept.
QString SyncRun::writeFolder()
{
    QSet<qint64> keys;
    for (const Export &e : std::as_const(m_plan.exports))
        keys.insert(e.key);
    for (const Import &i : std::as_const(m_plan.imports))
        if (i.conflict && i.key != 0)
            keys.insert(i.key);
    QHash<qint64, QString> whyNot;
    const QHash<qint64, QByteArray> events = eventsOf(keys, &whyNot);

    for (const Export &e : std::as_const(m_plan.exports)) {
        const QString title = m_alerts.value(e.key).title;
        const auto event = events.constFind(e.key);
        if (event == events.cend()) {
            tell(Action::LeftAlone, title, {},
                 QStringLiteral("it cannot be written to the folder: %1").arg(whyNot.value(e.key)));
            continue;
        }
        QString kept;
        if (!e.loser.isEmpty() && (kept = keepLoser(e.fileName, e.loser)).isEmpty())
            continue;
        VdirEntry written;
        if (const QString error = m_folder.write(e.fileName, *event, &written); !error.isEmpty()) {
            tell(Action::LeftAlone, title, e.fileName, error);
            continue;
        }
        m_written.append(itemOf(e.uid, e.key, written, hashOf(*event)));
        m_writtenBytes.insert(e.fileName, *event);
        if (e.action == Action::Conflict)
            tell(Action::Conflict, title, e.fileName,
                 kept.isEmpty() ? QStringLiteral("the store's change was kept; the file had been "
                                                 "deleted and was written again")
                                : QStringLiteral("the store's later change was kept; the file's "
                                                 "version was saved as %1")
                                      .arg(kept));
        else
            tell(e.action, title, e.fileName);
    }
    for (const SyncedItem &item : std::as_const(m_plan.folderDeletes)) {
        if (const QString error = m_folder.remove(item.fileName); !error.isEmpty()) {
            tell(Action::LeftAlone, {}, item.fileName, error);
            continue;
        }
        m_plan.forgets.append(item.fileName);
        tell(Action::DeletedFromFolder, {}, item.fileName);
    }
    for (Import &i : m_plan.imports) {
        if (!i.conflict || i.key == 0)
            continue;
        const QString kept =
            events.contains(i.key) ? keepLoser(i.file.entry.name, events.value(i.key)) : QString();
        if (kept.isEmpty()) {
            i.expected.clear(); // unsettled: left for a later sync
            continue;
        }
        tell(Action::Conflict, i.file.item.event.title, i.file.entry.name,
             QStringLiteral("the file's later change was kept; the store's version was saved as "
                            "%1")
                 .arg(kept));
    }
    // The store records the files only once they are on disk.
    return m_folder.flush();
}

// The store's side, in one transaction: the files' alerts stored, the deleted files'
// alerts deleted, and what both sides now look like recorded.
void SyncRun::writeStore()
{
    WriteTransaction transaction(m_state.db);
    // Another sync of this store (the program's, a command's) that ran meanwhile may have
    // taken up the same files: this one's store side is left to the next sync, which finds
    // the files it wrote by their UIDs.
    if (m_ledger.items() != m_items) {
        tell(Action::LeftAlone, {}, {},
             QStringLiteral("another sync of this store ran meanwhile; the next sync takes up "
                            "what this one found"));
        return;
    }
    // A file seen at a new time and then written: what was written stands.
    for (const SyncedItem &item : std::as_const(m_plan.records))
        m_ledger.record(item);
    for (const SyncedItem &item : std::as_const(m_written))
        m_ledger.record(item);
    for (const QString &name : std::as_const(m_plan.forgets))
        m_ledger.forget(name);
    keepEvents();

    for (const SyncedItem &item : std::as_const(m_plan.storeDeletes)) {
        const QString title = m_alerts.value(SyncLedger::keyOf(item.multiAlert, item.recNo)).title;
        if (m_ledger.alert(item.multiAlert, item.recNo).hash != item.rowHash)
            continue; // changed meanwhile: the next sync sends it
        m_state.db.deleteAlert(item.multiAlert, item.recNo);
        m_ledger.forget(item.fileName);
        tell(Action::DeletedFromStore, title, item.fileName);
    }

    QList<EventPlan> added;
    QList<const Import *> addedFiles;
    for (const Import &i : std::as_const(m_plan.imports)) {
        const ImportedAlert &alert = i.file.item.event.alerts.first();
        if (i.key == 0) {
            added.append(i.file.item.event);
            added.last().uid = i.file.item.uid;
            added.last().eventText = i.file.bytes;
            addedFiles.append(&i);
            continue;
        }
        const bool multi = multiOf(i.key);
        if (i.expected.isEmpty() || m_ledger.alert(multi, recNoOf(i.key)).hash != i.expected)
            continue; // changed meanwhile, or a conflict left unsettled
        AlertRecord record = recordOf(i.file.item.event, alert);
        record.ModifyMode = 1;
        record.RecNo = recNoOf(i.key);
        int recNo = record.RecNo;
        if (alert.recurring == multi) {
            if (multi)
                m_state.db.saveRecurringAlert(record);
            else
                m_state.db.saveOneTimeAlert(record);
        } else {
            m_state.db.replaceAlert(multi, recNo, record);
            recNo = m_ledger.lastInsertedRecNo();
        }
        m_state.db.setIgnore(alert.recurring, recNo, alert.ignore);
        const qint64 key = SyncLedger::keyOf(alert.recurring, recNo);
        m_alerts.insert(key, m_ledger.alert(alert.recurring, recNo));
        m_ledger.record(itemOf(i.file.item.uid, key, i.file.entry, i.file.hash));
        m_kept.keep(alert.recurring, recNo, i.file.item.uid, i.file.bytes);
        if (!i.conflict)
            tell(Action::ChangedInStore, i.file.item.event.title, i.file.entry.name);
    }

    AlertImport(m_state).store(added, [](int) { return true; });
    for (qsizetype n = 0; n < added.size(); ++n) {
        const EventPlan &event = added.at(n);
        const ReadFile &file = addedFiles.at(n)->file;
        if (event.outcome != EventPlan::Outcome::Imported) {
            leaveAlone(file, event.reason);
            m_ledger.record(m_plan.records.last());
            continue;
        }
        const ImportedAlert &alert = event.alerts.first();
        const qint64 key = SyncLedger::keyOf(alert.recurring, alert.recNo);
        m_alerts.insert(key, m_ledger.alert(alert.recurring, alert.recNo));
        m_ledger.record(itemOf(file.item.uid, key, file.entry, file.hash));
        if (addedFiles.at(n)->conflict)
            tell(Action::Conflict, event.title, file.entry.name,
                 QStringLiteral("the file's change was kept; the alert had been deleted in the "
                                "store and was added again"));
        else
            tell(Action::AddedToStore, event.title, file.entry.name);
    }
    transaction.commit();
}

} // namespace

SyncResult VdirSync::run(const QString &path, Mode mode, const QString &pair)
{
    SyncResult result;
    const VdirFolder folder(path);
    result.folder = folder.path();
    // One sync of a store at a time, with its vdirsyncer runs: two at once would each
    // write the folder and leave the other's files to be taken up again.
    QLockFile lock(m_state.db.path() + QStringLiteral(".sync-lock"));
    lock.setStaleLockTime(0); // held as long as vdirsyncer runs; a dead holder's is stale
    if (!m_state.db.path().isEmpty() && !lock.tryLock(m_lockWaitMs)) {
        result.error = QStringLiteral("Another sync of this store is running (the program's "
                                      "or a command's) and did not finish within %1 s.")
                           .arg(m_lockWaitMs / 1000.0);
        return result;
    }
    // vdirsyncer fetches the other side's changes first, so that the merge decides every
    // conflict; after it, it sends the merge's changes. Before a refill it would only
    // refuse the emptied folder, as it should.
    const auto carry = [&] {
        if (const QString why = pair.isEmpty() ? QString() : Vdirsyncer(pair).sync();
            !why.isEmpty())
            result.vdirsyncer.append(why);
    };
    if (mode == Mode::Sync)
        carry();
    merge(folder, mode, result);
    if (result.error.isEmpty() && (result.changedFolder() || result.count(Action::Conflict) > 0))
        carry();
    return result;
}

void VdirSync::merge(const VdirFolder &folder, Mode mode, SyncResult &result)
{
    QList<VdirEntry> entries;
    QList<VdirSkipped> skipped;
    result.error = folder.problem();
    if (result.error.isEmpty())
        entries = folder.list(&result.error, &skipped);
    if (!result.error.isEmpty())
        return;
    for (const VdirSkipped &file : std::as_const(skipped))
        result.changes.append({Action::LeftAlone, {}, file.name, file.why});

    SyncLedger ledger(m_state.db);
    // What was kept of another folder says nothing of this one.
    if (ledger.itemsFolder() != folder.path()) {
        WriteTransaction transaction(m_state.db);
        ledger.forgetAll();
        ledger.setItemsFolder(folder.path());
        transaction.commit();
    }
    SyncRun run(m_state, folder, result, mode);
    run.plan(entries);
    if (!result.error.isEmpty())
        return;
    result.error = run.writeFolder();
    if (result.error.isEmpty())
        run.writeStore();
}
