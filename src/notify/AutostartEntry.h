#pragma once

#include <QString>
#include <QStringList>

// The entry that starts Chimewell at every login: chimewell.desktop in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart).
//
// A desktop runs the first entry of that name it finds, in the user's folder or else in
// the system's ($XDG_CONFIG_DIRS/autostart), unless that entry is hidden (Hidden=true),
// switched off (X-GNOME-Autostart-enabled=false, as the desktops' own settings write it)
// or names a program that is gone (TryExec). Each of these is off here too. Turning it
// off writes the user's entry hidden: it hides the system's where there is one, and it
// records the user's choice.
//
// An entry is written whole or not at all: into a new file beside it, renamed into place.
class AutostartEntry
{
public:
    struct Folders {
        QString user;       // the user's autostart folder
        QStringList system; // the system's, in the order they are searched
        static Folders fromEnvironment();
    };

    struct Status {
        bool on = false;
        bool found = false;  // an entry of that name is there, on or off
        QString path;        // the entry the desktop reads; the user's where there is none
        QStringList command; // the program it starts and its arguments, when found
    };

    static const QString fileName;

    // command: the absolute path of the program that writes the entry, and its arguments.
    AutostartEntry(Folders folders, QStringList command);

    // The user's entry.
    QString path() const;
    const QStringList &command() const { return m_command; }

    Status status() const;
    // Each returns empty text when done, else why not (naming the folder or the file, and
    // the cause); nothing is left half-written.
    QString turnOn() const;
    QString turnOff() const;
    // Whether the entry found starts this program on its data folder: the same program
    // file (one named without a path is looked for on the PATH) with the same arguments.
    bool startsThis(const Status &status) const;

private:
    QString write(bool hidden) const;

    Folders m_folders;
    QStringList m_command;
};
