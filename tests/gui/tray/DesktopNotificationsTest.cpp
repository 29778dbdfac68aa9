/*
 * Exercises DesktopNotifications against a separate notification daemon process on the session
 * bus, which writes each D-Bus call it receives as one JSON line to a log file in a temporary
 * folder. SetUp starts that daemon, creates the component, waits until it reports available and
 * only then attaches spies to actionInvoked, closed and failed. Tests play the user through
 * FakeDaemon::act and check both the spied signals and the logged calls. A daemon's bus name must
 * be free before the next one starts, so startDaemon destroys the old one first. Waits poll with a
 * 5 s limit instead of fixed delays, apart from a few short pauses.
 */
#include "gui/tray/DesktopNotifications.h"

#include "FakeDesktopProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Reason = DesktopNotifications::CloseReason;

const QString daemonService = QStringLiteral("org.freedesktop.Notifications");
const QString daemonPath = QStringLiteral("/org/freedesktop/Notifications");

// The notification daemon of the test folder, and the user in front of it.
class FakeDaemon
{
public:
    // Runs the script named by CHIMEWELL_FAKE_NOTIFYD with --log and the given file, followed by
    // any extra options such as --no-actions, --markup or --hang.
    explicit FakeDaemon(const QString &log, const QStringList &options = {})
        : m_process(QStringLiteral(CHIMEWELL_FAKE_NOTIFYD),
                    QStringList{QStringLiteral("--log"), log} + options)
    {
    }

    bool ready() const { return m_process.ready(); }
    void stop() { m_process.stop(); }

    // Click, Dismiss or Expire the daemon's notification `id` (0: the newest).
    void act(const char *what, uint id = 0)
    {
        // Blocking call on the daemon's own test interface with the id as a uint; an error reply
        // fails the current test without stopping it.
        const QDBusMessage answer = FakeDesktopProcess::callBlocking(
            daemonService, daemonPath, QStringLiteral("org.chimewell.FakeNotifications"),
            QLatin1String(what), {id});
        EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
    }

private:
    FakeDesktopProcess m_process;
};

class DesktopNotificationsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        startDaemon();
        notifications = std::make_unique<DesktopNotifications>();
        notifications->setApplication(QStringLiteral("Chimewell"), icon());
        // available() becomes true asynchronously, once the component has found the daemon; the
        // spies are made afterwards, so nothing from startup is counted in them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return notifications->available(); }, 5000));
        actions =
            std::make_unique<QSignalSpy>(notifications.get(), &DesktopNotifications::actionInvoked);
        closings = std::make_unique<QSignalSpy>(notifications.get(), &DesktopNotifications::closed);
        failures = std::make_unique<QSignalSpy>(notifications.get(), &DesktopNotifications::failed);
    }

    void startDaemon(const QStringList &options = {})
    {
        daemon.reset(); // its name must be free for the next one
        // Assigning without the reset above would build the new daemon while the old one still
        // held the name.
        daemon = std::make_unique<FakeDaemon>(logPath(), options);
        // An ASSERT in a helper only returns from the helper; the calling test carries on.
        ASSERT_TRUE(daemon->ready());
    }

    static QImage icon()
    {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::darkYellow);
        return image;
    }

    // Every daemon of a test writes to this one path, so a test that restarts the daemon either
    // removes the file or counts calls from what is already there.
    QString logPath() const { return dir.filePath(QStringLiteral("notifyd.log")); }

    // The daemon's record of the calls it was sent, oldest first.
    QList<QJsonObject> calls(const QString &method = QStringLiteral("Notify")) const
    {
        QFile file(logPath());
        QList<QJsonObject> result;
        // No log yet reads as no calls.
        if (!file.open(QIODevice::ReadOnly))
            return result;
        while (!file.atEnd()) {
            // A line that is not valid JSON gives an empty object, which the method filter then
            // drops.
            const QJsonObject call = QJsonDocument::fromJson(file.readLine()).object();
            if (call.value(QStringLiteral("method")).toString() == method)
                result.append(call);
        }
        return result;
    }

    bool waitForCalls(qsizetype count, const QString &method = QStringLiteral("Notify")) const
    {
        // Rereads the whole log on each poll; true once at least `count` calls of that method are
        // logged, false after 5 s.
        return QTest::qWaitFor([&] { return calls(method).size() >= count; }, 5000);
    }

    // Shows a notification and waits until the daemon has it on the screen.
    quint32 shown(const QString &title)
    {
        // Counting from the calls already logged lets one test use shown() any number of times.
        const qsizetype before = calls().size();
        const quint32 number =
            notifications->notify(title, QStringLiteral("Both pots by the window"), 300000);
        EXPECT_TRUE(waitForCalls(before + 1));
        QTest::qWait(50); // the daemon's answer, just after its log line
        return number;
    }

    QTemporaryDir dir;
    std::unique_ptr<FakeDaemon> daemon;
    std::unique_ptr<DesktopNotifications> notifications;
    std::unique_ptr<QSignalSpy> actions, closings, failures;
};

TEST_F(DesktopNotificationsTest, ReadsWhatTheDaemonCanDoAgainWhenItChanges)
{
    // SetUp already waited for available(); the default daemon offers actions.
    EXPECT_TRUE(notifications->available());
    EXPECT_TRUE(notifications->supportsActions());

    QSignalSpy changes(notifications.get(), &DesktopNotifications::capabilitiesChanged);
    startDaemon({QStringLiteral("--no-actions")});
    // Waiting for both the change signal and availability avoids reading the state in the gap
    // between the old daemon leaving and the new one being asked.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !changes.isEmpty() && notifications->available(); }, 5000));
    EXPECT_FALSE(notifications->supportsActions());
    EXPECT_TRUE(notifications->capabilities().contains(QStringLiteral("body")));

    daemon.reset();
    // With no daemon on the bus at all, supportsActions() gives false instead of the last daemon's
    // answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifications->available(); }, 5000));
    EXPECT_FALSE(notifications->supportsActions());
}

TEST_F(DesktopNotificationsTest, EachNotificationReplacesTheLastWithTheProgramsNameActionAndIcon)
{
    const quint32 first = shown(QStringLiteral("Water the ferns"));
    const quint32 second = shown(QStringLiteral("Call the dentist"));
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);

    const QList<QJsonObject> sent = calls();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value("app_name").toString(), "Chimewell");
    EXPECT_EQ(sent[0].value("summary").toString(), "Water the ferns");
    EXPECT_EQ(sent[0].value("body").toString(), "Both pots by the window");
    EXPECT_EQ(sent[0].value("expire_timeout").toInt(), 300000);
    // The default action is sent with the label Open.
    EXPECT_EQ(sent[0].value("actions").toArray(), QJsonArray({"default", "Open"}));
    // Width and height of the 48×48 image from icon().
    EXPECT_EQ(sent[0].value("image_size").toArray(), QJsonArray({48, 48}));
    // The first notification replaces nothing.
    EXPECT_EQ(sent[0].value("replaces_id").toInt(), 0);
    // The second takes the first one's place on the screen.
    EXPECT_EQ(sent[1].value("replaces_id").toInt(), sent[0].value("id").toInt());
    // The daemon keeps the id it replaced, so the component's numbers (first, second) differ while
    // the daemon's id stays the same.
    EXPECT_EQ(sent[1].value("id").toInt(), sent[0].value("id").toInt());
}

TEST_F(DesktopNotificationsTest, WhatTheDaemonCanDoShapesTheNotification)
{
    QSignalSpy shownSpy(notifications.get(), &DesktopNotifications::shown);
    // Characters that are special in markup, to see whether the body is escaped.
    const QString typed = QStringLiteral("<code> review & \"notes\"");
    const quint32 number = notifications->notify(QStringLiteral("Review"), typed, 300000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownSpy.size() == 1; }, 5000));
    // shown carries the component's number, the one notify returned.
    EXPECT_EQ(shownSpy[0][0].toUInt(), number);

    // Each case gives daemon options, the body and actions the daemon should log, and whether the
    // notification asks for snooze. Snooze is added only where actions are offered, and the body
    // is escaped only for a daemon started with --markup, e.g. & becomes &amp;.
    const struct {
        QStringList options;
        QString body;
        QJsonArray actions;
        bool snoozable = false;
    } cases[] = {
        {{}, typed, {"default", "Open"}},
        {{}, typed, {"default", "Open", "snooze", "Snooze 10 Minutes"}, true},
        {{"--no-actions"}, typed, {}, true},
        {{"--markup"}, "&lt;code&gt; review &amp; &quot;notes&quot;", {"default", "Open"}},
        {{"--no-actions"}, typed, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // Removing the log makes waitForCalls(1) and calls().last() refer to this case's
        // notification alone.
        QFile::remove(logPath());
        startDaemon(c.options);
        // A program that has just started sends its first notification at once: it waits
        // for the daemon's answer to what it can do.
        DesktopNotifications fresh;
        fresh.notify(QStringLiteral("Review"), typed, 300000, c.snoozable);
        ASSERT_TRUE(waitForCalls(1));
        EXPECT_EQ(calls().last().value("body").toString(), c.body);
        EXPECT_EQ(calls().last().value("actions").toArray(), c.actions);
    }
}

TEST_F(DesktopNotificationsTest, AClickNamesTheNotificationThatWasShown)
{
    shown(QStringLiteral("Water the ferns"));
    const quint32 second = shown(QStringLiteral("Call the dentist"));

    // No id: the daemon acts on its newest notification, the second one.
    daemon->act("Click");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closings->size() == 1; }, 5000));
    // Waiting for closed and then asserting one action relies on the action arriving no later than
    // the close.
    ASSERT_EQ(actions->size(), 1);
    EXPECT_EQ(actions->at(0).at(0).toUInt(), second);
    EXPECT_EQ(actions->at(0).at(1).toString(), "default");
    EXPECT_EQ(closings->at(0).at(0).toUInt(), second);
    // A click is reported as Dismissed.
    EXPECT_EQ(closings->at(0).at(1).value<Reason>(), Reason::Dismissed);

    // Gone from the screen, it is replaced by nothing: the next one is a new notification.
    shown(QStringLiteral("Post the letter"));
    EXPECT_EQ(calls().last().value("replaces_id").toInt(), 0);
}

TEST_F(DesktopNotificationsTest, TellsWhyTheNotificationWentAway)
{
    // Each case shows a new notification, ends it one way and expects the matching reason;
    // closings is cleared between cases, while actions must stay empty across all three.
    const struct {
        const char *name;
        std::function<void(DesktopNotificationsTest &)> act;
        Reason reason;
    } cases[] = {
        {"dismissed", [](auto &t) { t.daemon->act("Dismiss"); }, Reason::Dismissed},
        {"expired", [](auto &t) { t.daemon->act("Expire"); }, Reason::Expired},
        {"closed by the program", [](auto &t) { t.notifications->close(); }, Reason::ClosedByCall},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        closings->clear();
        const quint32 number = shown(QStringLiteral("Water the ferns"));
        c.act(*this);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closings->size() == 1; }, 5000));
        EXPECT_EQ(closings->at(0).at(0).toUInt(), number);
        EXPECT_EQ(closings->at(0).at(1).value<Reason>(), c.reason);
    }
    EXPECT_TRUE(actions->isEmpty());
}

TEST_F(DesktopNotificationsTest, OtherProgramsNotificationsAreNotTheProgramsBusiness)
{
    shown(QStringLiteral("Water the ferns"));
    // Another client's Notify with the eight standard arguments, sent straight to the daemon; the
    // daemon's id for it is the first reply argument.
    QDBusMessage other = QDBusMessage::createMethodCall(
        daemonService, daemonPath, QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    other << QStringLiteral("Another program") << 0u << QString() << QStringLiteral("Mail")
          << QString() << QStringList{QStringLiteral("default"), QStringLiteral("Open")}
          << QVariantMap() << 0;
    const QDBusMessage answer = QDBusConnection::sessionBus().call(other);
    ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage);

    daemon->act("Click", answer.arguments().at(0).toUInt());
    // There is no signal to wait for, so a fixed pause leaves time for any wrong one to arrive.
    QTest::qWait(200);
    EXPECT_TRUE(actions->isEmpty());
    EXPECT_TRUE(closings->isEmpty());
}

TEST_F(DesktopNotificationsTest, ADaemonThatGoesAwayTakesTheNotificationWithIt)
{
    const quint32 number = shown(QStringLiteral("Water the ferns"));
    // stop() terminates the daemon process while the notification is still on the screen, so its
    // bus name goes away with it.
    daemon->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closings->size() == 1; }, 5000));
    EXPECT_EQ(closings->at(0).at(0).toUInt(), number);
    // A vanished daemon gives no reason, so the close is Undefined.
    EXPECT_EQ(closings->at(0).at(1).value<Reason>(), Reason::Undefined);

    // The next daemon gets a new notification, not a replacement of an id it never gave.
    startDaemon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifications->available(); }, 5000));
    shown(QStringLiteral("Call the dentist"));
    EXPECT_EQ(calls().last().value("replaces_id").toInt(), 0);
}

TEST_F(DesktopNotificationsTest, AHungDaemonNeverHoldsTheProgramUp)
{
    startDaemon({QStringLiteral("--hang")});
    // The 300 ms call timeout, not an answer, is what ends each Notify here.
    notifications->setCallTimeout(300);

    QElapsedTimer clock;
    clock.start();
    const quint32 first = notifications->notify(QStringLiteral("One"), QString(), 1000);
    notifications->notify(QStringLiteral("Two"), QString(), 1000);
    const quint32 third = notifications->notify(QStringLiteral("Three"), QString(), 1000);
    // notify returns at once: all three calls take well under 100 ms.
    EXPECT_LT(clock.elapsed(), 100);

    // Two failures: One, which was on the way, and Three, which took Two's place while waiting;
    // Two is never sent and so never fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures->size() == 2; }, 5000));
    EXPECT_EQ(failures->at(0).at(0).toUInt(), first);
    EXPECT_EQ(failures->at(1).at(0).toUInt(), third);
    // One call on the way at a time; of those waiting behind it only the newest is sent.
    const QList<QJsonObject> sent = calls();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value("summary").toString(), "One");
    EXPECT_EQ(sent[1].value("summary").toString(), "Three");
}

} // namespace
