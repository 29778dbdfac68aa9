#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A file of the folder as listed: its name, size and modification time (nanoseconds).
struct VdirEntry {
    QString name;
    qint64 size = 0;
    qint64 time = 0;
};

// A `.ics` entry of the folder that is not read, and why.
struct VdirSkipped {
    QString name;
    QString why;
};

// A calendar folder in the shape other programs share (a vdir): one item per `.ics` file.
// Files are written whole or not at all (a temporary file renamed into place), so that a
// program reading the folder meanwhile never sees half of one; flush() puts everything
// written on disk at once. Errors come back as text
// that names the file and the cause.
class VdirFolder
{
public:
    explicit VdirFolder(const QString &path);

    const QString &path() const { return m_path; }
    // Why the folder cannot be synced with (missing, not a folder, not readable or
    // writable); empty when it can.
    QString problem() const;

    // The largest file read: an event with its alarms and guests is a few kilobytes.
    static constexpr qint64 fileLimit = 4 * 1024 * 1024;

    // The `.ics` files, hidden ones and temporary files left out; in *skipped, the other
    // `.ics` entries (links, folders, files too large to be an event), which are not read.
    QList<VdirEntry> list(QString *error, QList<VdirSkipped> *skipped) const;
    QByteArray read(const QString &name, QString *error) const;
    // Writes the file whole; returns why it could not, or empty text, with what was written
    // in *written.
    QString write(const QString &name, const QByteArray &bytes, VdirEntry *written) const;
    QString remove(const QString &name) const;
    // Puts what was written on disk; returns why it could not, or empty text.
    QString flush() const;
    // Keeps a version that lost a conflict in the folder's .chimewell-conflicts/, under the
    // file's name and when it lost; returns the path kept, or empty text with why in *error.
    QString keepConflict(const QString &name, const QByteArray &bytes, const QDateTime &when,
                         QString *error) const;

    // A file name for a UID: the UID where it is safe as a name, its unsafe characters
    // replaced otherwise, and ".ics".
    static QString fileNameOf(const QString &uid);

private:
    QString filePath(const QString &name) const;

    QString m_path;
};
