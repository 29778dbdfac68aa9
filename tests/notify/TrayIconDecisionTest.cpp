/*
 * Tests TrayIconDecision over fake trays: which kind of icon it makes for the trays present at
 * start or appearing later, how long it waits for a StatusNotifier host before it settles on
 * XEmbed, and how it reports a tray coming and going once the icon is made. It also tests when
 * announcements go to the desktop's notification daemon. Each Decision logs the decision's signals
 * as strings, and take() empties the log, so every check sees only what was said since the
 * previous one.
 */
#include "FakeTrayHosts.h"

#include "notify/TrayIconDecision.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = TrayIconDecision::Kind;

// Kept short so that each case's wait, three times this value, ends quickly and still lets the
// patience run out.
constexpr int patienceMs = 100;

// The decision over trays the test puts up, with what it said in order: "icon:Kind" when
// the icon became due, "present" and "gone" as the tray came and went.
struct Decision {
    Decision()
    {
        QObject::connect(&decision, &TrayIconDecision::iconDue,
                         [this](Kind kind) { said << QStringLiteral("icon:%1").arg(int(kind)); });
        QObject::connect(&decision, &TrayIconDecision::trayPresenceChanged, [this](bool present) {
            said << (present ? QStringLiteral("present") : QStringLiteral("gone"));
        });
    }
    QStringList take() { return std::exchange(said, {}); }

    FakeTrayHosts hosts;
    // Declared after hosts, so the decision is built over fake trays that already exist.
    TrayIconDecision decision{hosts, patienceMs};
    QStringList said;
};

// Built the same way as the handler that logs iconDue, so these strings match that handler's
// output for each Kind.
const QString statusNotifierIcon = QStringLiteral("icon:%1").arg(int(Kind::StatusNotifier));
const QString xembedIcon = QStringLiteral("icon:%1").arg(int(Kind::Xembed));

TEST(TrayIconDecision, TheIconIsMadeForTheTrayThatIsThere)
{
    // The cases read hosts.set as (StatusNotifier host, XEmbed tray, watcher on the bus). With a
    // watcher present but no host, the decision waits out the patience, since a host could still
    // register, and only then makes an XEmbed icon. With no watcher it makes the XEmbed icon at
    // once.
    const struct {
        const char *desktop;
        std::function<void(FakeTrayHosts &)> before; // the trays when the program starts
        QStringList atStart;
        std::function<void(FakeTrayHosts &)> during; // within the patience, or later
        QStringList rightAfter;                      // at once
        QStringList afterwards;                      // once the patience is over
        Kind kind;
    } cases[] = {
        {"a StatusNotifier host from the start",
         [](auto &h) { h.set(true, true); },
         {statusNotifierIcon, "present"},
         [](auto &) {},
         {},
         {},
         Kind::StatusNotifier},
        {"an XEmbed tray and no watcher on the bus: no host can come",
         [](auto &h) { h.set(false, true, false); },
         {xembedIcon, "present"},
         [](auto &) {},
         {},
         {},
         Kind::Xembed},
        {"an XEmbed tray and a watcher without a host",
         [](auto &h) { h.set(false, true); },
         {"present"},
         [](auto &) {},
         {},
         {xembedIcon},
         Kind::Xembed},
        {"an XEmbed tray whose panel registers a host a moment later",
         [](auto &h) { h.set(false, true); },
         {"present"},
         [](auto &h) { h.set(true, true); },
         {statusNotifierIcon},
         {},
         Kind::StatusNotifier},
        {"an XEmbed tray whose watcher goes while the program waits",
         [](auto &h) { h.set(false, true); },
         {"present"},
         [](auto &h) { h.set(false, true, false); },
         {xembedIcon},
         {},
         Kind::Xembed},
        {"no tray, then a panel",
         [](auto &h) { h.set(false, false, false); },
         {},
         [](auto &h) { h.set(true, false); },
         {statusNotifierIcon, "present"},
         {},
         Kind::StatusNotifier},
        {"no tray, then an XEmbed tray whose panel is still starting",
         [](auto &h) { h.set(false, false, false); },
         {},
         [](auto &h) { h.set(false, true, false); },
         {"present"},
         {xembedIcon},
         Kind::Xembed},
        {"an XEmbed tray that goes again at once",
         [](auto &h) { h.set(false, true); },
         {"present"},
         [](auto &h) { h.set(false, false); },
         {"gone"},
         {},
         Kind::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.desktop);
        Decision t;
        c.before(t.hosts);
        t.decision.start();
        EXPECT_EQ(t.take(), c.atStart);
        c.during(t.hosts);
        // Checked before any event loop runs, so these signals must be raised synchronously by the
        // host change itself.
        EXPECT_EQ(t.take(), c.rightAfter);
        // Runs the event loop, which lets the patience timer fire.
        QTest::qWait(patienceMs * 3);
        EXPECT_EQ(t.take(), c.afterwards);
        EXPECT_EQ(t.decision.kind(), c.kind);
    }
}

// Once an icon is made, presence follows only trays of its kind. A StatusNotifier icon is "gone"
// when only an XEmbed tray is left, and an XEmbed icon is "gone" when only a StatusNotifier host
// is left.
TEST(TrayIconDecision, OnceMadeTheIconOnlyLivesInTraysOfItsKind)
{
    Decision statusNotifier;
    statusNotifier.hosts.set(true, false);
    statusNotifier.decision.start();
    statusNotifier.take();
    statusNotifier.hosts.set(false, true);
    statusNotifier.hosts.set(true, true);
    EXPECT_EQ(statusNotifier.take(), (QStringList{"gone", "present"}));

    Decision xembed;
    xembed.hosts.set(false, true);
    xembed.decision.start();
    // A watcher is on the bus here, so the XEmbed icon comes only after the patience runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return xembed.decision.kind() == Kind::Xembed; }));
    xembed.take();
    xembed.hosts.set(true, false);
    xembed.hosts.set(true, true);
    EXPECT_EQ(xembed.take(), (QStringList{"gone", "present"}));
    EXPECT_EQ(xembed.decision.kind(), Kind::Xembed);
}

// With a StatusNotifier icon, announcements go to the daemon whatever trays follow. With an XEmbed
// icon, they go there exactly when a StatusNotifier host is present, as the table's last column
// shows.
TEST(TrayIconDecision, AnnouncementsGoToTheDaemonWhereAStatusNotifierHostIs)
{
    // Hosts in turn after the icon was made: StatusNotifier, XEmbed.
    const struct {
        const char *what;
        bool statusNotifier;
        bool xembed;
        bool fromStatusNotifierIcon;
        bool fromXembedIcon;
    } cases[] = {
        {"a panel that is both", true, true, true, true},
        {"an XEmbed tray alone", false, true, true, false},
        {"a StatusNotifier host alone", true, false, true, true},
        {"no tray", false, false, true, false},
    };
    for (const bool statusNotifierIcon : {true, false}) {
        Decision d;
        // No watcher, so the kind is fixed as soon as start() returns, which the assertion below
        // relies on.
        d.hosts.set(statusNotifierIcon, !statusNotifierIcon, false);
        EXPECT_FALSE(d.decision.desktopNotifications()) << "before the icon";
        d.decision.start();
        ASSERT_EQ(d.decision.kind(), statusNotifierIcon ? Kind::StatusNotifier : Kind::Xembed);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            d.hosts.set(c.statusNotifier, c.xembed, false);
            EXPECT_EQ(d.decision.desktopNotifications(),
                      statusNotifierIcon ? c.fromStatusNotifierIcon : c.fromXembedIcon);
        }
    }
}

} // namespace
