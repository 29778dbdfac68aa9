#pragma once

#include <QObject>
#include <QTimer>

class TrayHosts;

// When the program's tray icon is made, and which kind of tray it will live in.
//
// The toolkit settles once per process, when its first tray icon is made, whether its
// icons go to a StatusNotifier host over D-Bus or dock into an XEmbed tray, and keeps to
// it. So the icon is made only once a tray is there to take it: at once for a
// StatusNotifier host. For an XEmbed tray alone, at once too where no host can come (no
// StatusNotifier watcher on the session bus, or no bus), as on trayer and the panels that
// offer only XEmbed; a short wait only where one may yet register: a watcher is there
// without a host, or the tray has just appeared, its panel still starting (one panel
// often is both).
class TrayIconDecision : public QObject
{
    Q_OBJECT

public:
    enum class Kind { None, StatusNotifier, Xembed };
    Q_ENUM(Kind)

    // How long an XEmbed tray alone waits for a StatusNotifier host that may yet come.
    static constexpr int hostPatienceMs = 1000;

    explicit TrayIconDecision(const TrayHosts &hosts, int patienceMs = hostPatienceMs,
                              QObject *parent = nullptr);

    // Looks at the trays for the first time; iconDue may follow at once.
    void start();

    // None until the icon is due; then for good: the toolkit makes every later icon of the
    // process of the same kind.
    Kind kind() const { return m_kind; }
    // Announcements go to the desktop's notification daemon rather than the toolkit's
    // balloon: on a StatusNotifier host, and also for an XEmbed icon once a StatusNotifier
    // host is there (a panel that is both docks the XEmbed icon, and its desktop shows
    // notifications; the toolkit's balloon there is not the desktop's way).
    bool desktopNotifications() const;
    // A tray shows the icon, or is about to take it in.
    bool trayPresent() const { return m_present; }

signals:
    // Make the icon now: the toolkit will put it into a tray of this kind.
    void iconDue(TrayIconDecision::Kind kind);
    void trayPresenceChanged(bool present);

private:
    void evaluate();
    void patienceOver();
    void decide(Kind kind);
    void updatePresence();

    const TrayHosts &m_hosts;
    QTimer m_patience;
    bool m_started = false; // the trays were looked at once: what appears now is new
    Kind m_kind = Kind::None;
    bool m_present = false;
};
