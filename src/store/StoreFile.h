#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

// The store's file as the file system sees it. Nothing here follows a symbolic link at
// the store's place: a link there is refused, and its target is never touched.
namespace StoreFile {

// Which file sits at a path. It stays the same while the file is the one that was opened.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity &) const = default;
};

// True when nothing at all is at path, not even a link. A path that cannot be looked at
// (a folder that cannot be entered) is not missing.
bool isMissing(const QString &path);

// True when the file at path is ours to make anew because it holds nothing: it is empty,
// or an SQLite database with no table, no store version and no other program's id, and no
// journal beside it holds more. That is what a making of the store cut short leaves.
bool holdsNothing(const QString &path);

// Throws StoreError unless path is a regular file that can be read (and, for writing,
// written, in a folder that can be written, for the store's journal) and begins as an
// SQLite database does. The file is only read.
void checkExisting(const QString &path, bool forWriting);

// Empty when the file or folder at path belongs to this process's user and no one else may
// write it; else why it may not be used, naming it and the fix. A store that others may
// change is theirs to read and rewrite, and a folder that others may write lets them put a
// file (or a link) of theirs where the store or its journal goes. A link at path is
// followed: the folder may be one, and one at the store's own place is refused before.
QString ownershipProblem(const QString &path);

// Empty when nothing sits at the names SQLite gives the store's journal and its other
// companions, or only files; else why the store cannot be used: a link there (which
// SQLite would follow, or fail on) is named with where it leads.
QString companionLinkProblem(const QString &path);

// Makes path a new empty file that only its owner can read and write. Fails, without
// touching anything, when anything (a link included) is already there. Returns why it
// failed, or empty text.
QString createPrivateFile(const QString &path);

// Gives the file `from` the name `to`, never replacing anything (a link included) that is
// at `to`. Returns why it failed, or empty text.
QString moveIntoPlace(const QString &from, const QString &to);

// Gives the file `from` the name `to` in place of the file there, which must hold nothing
// (holdsNothing). Returns why it failed, or empty text.
QString replaceEmpty(const QString &from, const QString &to);

std::optional<Identity> identityOf(const QString &path);

// Empty while the file at path is still `opened`; else what became of it: deleted,
// replaced by another file, or its folder removed.
QString whatBecameOf(const QString &path, Identity opened);

} // namespace StoreFile
