/*
 * Runs a fake StatusNotifierWatcher and a fake XEmbed tray as processes of their own and checks
 * that TrayHostWatch follows them: whether a watcher is on the bus, whether it knows a host, and
 * whether an XEmbed tray is there. FakeWatcher starts the watcher process and drives it over
 * D-Bus, registering a host or telling it to drop its hosts. The tests then wait up to five
 * seconds for the watch to catch up, and count the change signals it sent along the way.
 */
#include "gui/tray/TrayHostWatch.h"

#include "FakeDesktopProcess.h"
#include "FakeXembedTray.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The StatusNotifierWatcher of the test folder, with the tray hosts it knows.
class FakeWatcher
{
public:
    // The options go to the fake watcher's command line; with --host it starts already knowing a
    // host, which KnowsAHostThatWasThereBeforeIt relies on.
    explicit FakeWatcher(const QStringList &options = {})
        : m_process(QStringLiteral(CHIMEWELL_FAKE_SN_WATCHER), options)
    {
    }

    bool ready() const { return m_process.ready(); }

    void call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        // The call blocks, so the watcher has taken the change before the test goes on; an error
        // reply fails the test with its message but does not stop it.
        const QDBusMessage answer = FakeDesktopProcess::callBlocking(
            QStringLiteral("org.kde.StatusNotifierWatcher"),
            QStringLiteral("/StatusNotifierWatcher"), interface, method, arguments);
        EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
    }
    void registerHost()
    {
        call(QStringLiteral("org.kde.StatusNotifierWatcher"),
             QStringLiteral("RegisterStatusNotifierHost"), {QStringLiteral("org.test.Host")});
    }
    void dropHosts()
    {
        // DropHosts is on the fake's own interface, not the watcher's: the hosts go while the
        // watcher stays on the bus.
        call(QStringLiteral("org.chimewell.FakeWatcher"), QStringLiteral("DropHosts"));
    }

private:
    FakeDesktopProcess m_process;
};

// Keeps the event loop running while it polls, so D-Bus and X events reach the watch; it gives up
// after 5000 ms and returns false.
bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

TEST(TrayHostWatchTest, FollowsTheWatcherAndTheHostsItKnows)
{
    TrayHostWatch watch;
    QSignalSpy changes(&watch, &TrayHostWatch::statusNotifierHostChanged);
    QSignalSpy anyChange(&watch, &TrayHosts::changed);
    EXPECT_FALSE(watch.statusNotifierHost());
    EXPECT_FALSE(watch.statusNotifierWatcher()); // none on the bus: no host can come

    auto watcher = std::make_unique<FakeWatcher>();
    ASSERT_TRUE(watcher->ready());
    ASSERT_TRUE(waitUntil([&] { return watch.statusNotifierWatcher(); }));
    // A short extra wait, so a late host change would show up in the spy before it is checked.
    QTest::qWait(200);
    EXPECT_FALSE(watch.statusNotifierHost()); // a watcher alone shows no icons
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(TrayHostWatch().statusNotifierWatcher()); // one made now knows at once

    watcher->registerHost();
    ASSERT_TRUE(waitUntil([&] { return watch.statusNotifierHost(); }));
    watcher->dropHosts();
    ASSERT_TRUE(waitUntil([&] { return !watch.statusNotifierHost(); }));
    watcher->registerHost();
    ASSERT_TRUE(waitUntil([&] { return watch.statusNotifierHost(); }));

    watcher.reset(); // the panel ends
    ASSERT_TRUE(waitUntil([&] { return !watch.statusNotifierHost(); }));
    EXPECT_FALSE(watch.statusNotifierWatcher());
    // Four host changes: on at the first register, off at DropHosts, on again, off when the
    // watcher process ends; their order is checked below.
    ASSERT_EQ(changes.size(), 4);

    // A watcher without a host that goes: no host can come now, which is a change too.
    watcher = std::make_unique<FakeWatcher>();
    ASSERT_TRUE(waitUntil([&] { return watch.statusNotifierWatcher(); }));
    // Cleared so the count below holds only what the watcher's going sends.
    anyChange.clear();
    watcher.reset();
    ASSERT_TRUE(waitUntil([&] { return !watch.statusNotifierWatcher(); }));
    // No host was registered, yet changed fires once, since a watcher that goes means no host can
    // come.
    EXPECT_EQ(anyChange.size(), 1);
    const QList<bool> seen = {changes[0][0].toBool(), changes[1][0].toBool(),
                              changes[2][0].toBool(), changes[3][0].toBool()};
    EXPECT_EQ(seen, QList<bool>({true, false, true, false}));
}

TEST(TrayHostWatchTest, KnowsAHostThatWasThereBeforeIt)
{
    FakeWatcher watcher({QStringLiteral("--host")});
    ASSERT_TRUE(watcher.ready());
    // Made after the watcher already holds a host, so it has to ask for the state when it is made
    // instead of waiting for a signal.
    const TrayHostWatch watch;
    EXPECT_TRUE(watch.statusNotifierHost()); // at once, without waiting for events
    EXPECT_TRUE(watch.anyTray());
}

TEST(TrayHostWatchTest, SeesAnXembedTrayComeAndGo)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "XEmbed trays exist only on X11";
    TrayHostWatch watch;
    QSignalSpy changes(&watch, &TrayHostWatch::xembedTrayChanged);
    EXPECT_FALSE(watch.xembedTray());

    auto tray = std::make_unique<FakeXembedTray>();
    ASSERT_TRUE(waitUntil([&] { return watch.xembedTray(); }));
    EXPECT_TRUE(TrayHostWatch().xembedTray()); // one made now finds it at once
    EXPECT_TRUE(watch.anyTray());

    tray.reset();
    ASSERT_TRUE(waitUntil([&] { return !watch.xembedTray(); }));
    // One change each way: true when the fake tray appears, false when it is destroyed.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_TRUE(changes[0][0].toBool());
    EXPECT_FALSE(changes[1][0].toBool());
}

} // namespace
