/*
 * Holds the icon back until a tray can take it. evaluate runs at start and on every
 * TrayHosts::changed and picks the kind once; a single-shot patience timer delays an XEmbed choice
 * while a StatusNotifier host may still register. updatePresence reports the chosen kind's tray
 * (any tray before a choice) coming and going.
 */
#include "TrayIconDecision.h"

#include "TrayHosts.h"

TrayIconDecision::TrayIconDecision(const TrayHosts &hosts, int patienceMs, QObject *parent)
    : QObject(parent), m_hosts(hosts)
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(patienceMs);
    connect(&m_patience, &QTimer::timeout, this, &TrayIconDecision::patienceOver);
}

void TrayIconDecision::start()
{
    connect(&m_hosts, &TrayHosts::changed, this, &TrayIconDecision::evaluate);
    evaluate();
}

void TrayIconDecision::evaluate()
{
    // Once a kind is chosen it stands; later changes only update presence.
    if (m_kind == Kind::None) {
        if (m_hosts.statusNotifierHost()) {
            m_patience.stop();
            decide(Kind::StatusNotifier);
        } else if (!m_hosts.xembedTray()) {
            // No tray at all: any wait ends, and nothing is chosen until one appears.
            m_patience.stop();
        } else if (!m_hosts.statusNotifierWatcher() && (!m_started || m_patience.isActive())) {
            // Found at start, or the watcher went while waiting: no host can come.
            m_patience.stop();
            decide(Kind::Xembed);
        } else if (!m_patience.isActive()) {
            // A watcher without a host, or an XEmbed tray that appeared after start: the wait
            // begins, and a change meanwhile does not restart it.
            m_patience.start();
        }
    }
    // Set after the first look, so a tray that appears later counts as new and gets the wait.
    m_started = true;
    updatePresence();
}

void TrayIconDecision::patienceOver()
{
    // At the wait's end the XEmbed kind is chosen only if that tray is still there; otherwise None
    // stays.
    if (m_kind == Kind::None && m_hosts.xembedTray())
        decide(Kind::Xembed);
    updatePresence();
}

void TrayIconDecision::decide(Kind kind)
{
    m_kind = kind;
    emit iconDue(kind);
}

bool TrayIconDecision::desktopNotifications() const
{
    // An XEmbed icon still hands notifications to the desktop once a StatusNotifier host is there
    // as well.
    return m_kind == Kind::StatusNotifier ||
           (m_kind == Kind::Xembed && m_hosts.statusNotifierHost());
}

void TrayIconDecision::updatePresence()
{
    bool present = false;
    switch (m_kind) {
    case Kind::None: present = m_hosts.anyTray(); break;
    case Kind::StatusNotifier: present = m_hosts.statusNotifierHost(); break;
    case Kind::Xembed: present = m_hosts.xembedTray(); break;
    }
    // The signal goes out only when presence really changes.
    if (present == m_present)
        return;
    m_present = present;
    emit trayPresenceChanged(present);
}
