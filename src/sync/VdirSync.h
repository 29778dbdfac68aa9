#pragma once

#include "SyncResult.h"

#include <QString>

struct SharedState;
class VdirFolder;

// Two-way sync of the store with a calendar folder (a vdir: one `.ics` file per item), the
// alerts going out and coming in through the iCalendar mapping of export and import. The
// store keeps what both sides looked like at the last sync (SyncLedger), so that each side
// gets only what changed on the other: new, changed and deleted alerts both ways.
//
// - A change on both sides keeps the side changed later (the alert's change time against
//   the file's LAST-MODIFIED, else its modification time; the store's on a tie); the other
//   version is kept in the folder's .chimewell-conflicts/. A change beats a delete.
// - A folder found empty after it held alerts' files is neither filled again nor taken
//   for the deletion of every alert: the sync changes nothing and tells the way out, a
//   refill, which writes every alert back under the UID its file had.
// - Each alert keeps the UID it was first read or written with and the event's last text
//   (KeptEvents): its file is that event, patched where the alert changed (EventPatch), so
//   that what another program wrote is never bent or dropped; a file whose UID an alert
//   keeps is that alert's, never a second copy.
// - A file that does not parse, or whose item the calendar cannot hold as one alert, is
//   told once and left as it is: never deleted, never overwritten. An entry that is not a
//   plain file (a link is never followed) or is too large for an event is told each time.
// - One sync of a store runs at a time (a lock file beside the store): another one waits
//   for it, and its report tells only what it did itself.
// - A file whose size and time were seen before is not read again; a sync that finds
//   nothing changed writes nothing.
// - The folder is read, and files are written, before the store's write lock is taken; the
//   store's side is then checked and written in one transaction. An alert changed in the
//   store meanwhile, or everything when another sync of the store ran meanwhile, is left
//   for the next sync.
// - A file written but not recorded (the program stopped in between) is recognised by its
//   UID at the next sync and taken up again, never brought in a second time.
class VdirSync
{
public:
    enum class Mode {
        Sync,
        Refill, // files gone from the folder are written back, never taken as deletions
    };

    // How long a sync waits for another sync of the same store to end.
    static constexpr int defaultLockWaitMs = 60000;

    explicit VdirSync(SharedState &state, int lockWaitMs = defaultLockWaitMs)
        : m_state(state), m_lockWaitMs(lockWaitMs)
    {
    }

    // Throws StoreError when the store fails; a folder that cannot be used, one found
    // emptied, or another sync of the store that does not end in time comes back as the
    // result's error, with nothing synced. With a vdirsyncer pair, `vdirsyncer sync PAIR`
    // runs before the merge (not before a refill) and, when the merge wrote to the folder,
    // after it; its failures are the result's vdirsyncer lines, and the merge goes on
    // without it.
    SyncResult run(const QString &folder, Mode mode = Mode::Sync, const QString &pair = {});

private:
    void merge(const VdirFolder &folder, Mode mode, SyncResult &result);

    SharedState &m_state;
    const int m_lockWaitMs;
};
