#pragma once

#include <QObject>
#include <QString>

class AutostartEntry;
class MessageBoxes;
class frmSysTray;

// The tray menu's "Start at Login": checked while the autostart entry is on, read again
// each time the menu opens, since a command or the desktop's own settings may have
// changed it meanwhile. A click turns it the other way; what fails is told in a box.
class StartAtLogin : public QObject
{
    Q_OBJECT
public:
    static const QString key;

    // The tray and the boxes must outlive it.
    StartAtLogin(frmSysTray &tray, MessageBoxes &boxes, QObject *parent = nullptr);

    // Adds the menu's entry, which stays unavailable until it has an autostart entry.
    void addMenuItem();
    // The entry it shows and changes; it must outlive this.
    void setEntry(const AutostartEntry &entry);
    // The check as the entry now is.
    void refresh();
    // Turns the entry the other way.
    void toggle();
    // The first start of an installed copy: on its usual data folder, turns the entry on
    // unless one is there already (the user's choice stands); on another (--data-dir
    // dataDir), leaves it as it is and says how to have that folder's copy start at login.
    // Returns what to say in the first balloon, or nothing.
    QString atFirstStart(const QString &dataDir, bool usualFolder);

private:
    frmSysTray &m_tray;
    MessageBoxes &m_boxes;
    const AutostartEntry *m_entry = nullptr;
    int m_index = -1;
};
