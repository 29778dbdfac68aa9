/*
 * Keeps the tray's "Start at Login" item in step with an AutostartEntry. It is added unchecked and
 * disabled, enabled once setEntry hands it an entry, and its check is read again from the entry's
 * status whenever the tray menu is about to show. toggle turns the entry the other way and shows a
 * warning box when that fails; atFirstStart turns it on at a first start on the usual folder and
 * returns the text for the first balloon.
 */
#include "StartAtLogin.h"

#include "AutostartEntry.h"
#include "frmSysTray.h"
#include "store/MessageBoxes.h"

const QString StartAtLogin::key = QStringLiteral("StartAtLogin");

StartAtLogin::StartAtLogin(frmSysTray &tray, MessageBoxes &boxes, QObject *parent)
    : QObject(parent), m_tray(tray), m_boxes(boxes)
{
    // Connected at once, so every opening of the menu re-reads the entry; refresh does nothing
    // until setEntry.
    connect(&m_tray, &frmSysTray::MenuAboutToShow, this, &StartAtLogin::refresh);
}

void StartAtLogin::addMenuItem()
{
    // The index the tray hands back is the one every later check and enable call uses.
    m_index = m_tray.AddMenuItem(QStringLiteral("Start at Login"), key);
    m_tray.CheckMenuItem(m_index, false);
    m_tray.EnableMenuItem(m_index, false);
}

void StartAtLogin::setEntry(const AutostartEntry &entry)
{
    m_entry = &entry;
    m_tray.EnableMenuItem(m_index, true);
    refresh();
}

void StartAtLogin::refresh()
{
    if (m_entry)
        m_tray.CheckMenuItem(m_index, m_entry->status().on);
}

void StartAtLogin::toggle()
{
    if (!m_entry)
        return;
    // The state before the change picks both the direction and the box's text: on with a failing
    // turnOff gives "will still start".
    const bool on = m_entry->status().on;
    // An empty string from turnOn or turnOff means it worked.
    if (const QString failure = on ? m_entry->turnOff() : m_entry->turnOn(); !failure.isEmpty()) {
        m_boxes.show((on ? QStringLiteral("Chimewell will still start at login. %1")
                         : QStringLiteral("Chimewell will not start at login. %1"))
                         .arg(failure),
                     QStringLiteral("Start at Login"), MessageBoxes::Icon::Warning);
    }
    // Read again also after a failure, so the check shows the entry as it is.
    refresh();
}

QString StartAtLogin::atFirstStart(const QString &dataDir, bool usualFolder)
{
    // On another data folder the entry is never touched; the text names dataDir in both of its
    // places.
    if (!usualFolder)
        return QStringLiteral("Start at Login was left as it was: it starts Chimewell on its "
                              "usual data folder. To have it start on %1 instead, run: "
                              "chimewell --data-dir %1 autostart on")
            .arg(dataDir);
    // An entry already there, on or off, is left as the user set it, and nothing is said.
    if (!m_entry || m_entry->status().found)
        return {};
    const QString failure = m_entry->turnOn();
    refresh();
    if (!failure.isEmpty())
        return QStringLiteral("Chimewell could not set itself to start at login. %1").arg(failure);
    return QStringLiteral("Chimewell now starts at every login; Start at Login in its tray menu "
                          "turns that off.");
}
