#include "support/FakeMessageBoxes.h"
#include "support/FakeWindowOpener.h"

#include "gui/announce/AnnouncementRouter.h"
#include "gui/announce/frmSplash.h"
#include "notify/AutostartEntry.h"
#include "notify/FakeTrayService.h"
#include "store/AlertRecord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr int minimumShowMs = 60;

// The calendar window as the router sees it: it notes the alert each open step was given.
struct FakeCalendar final : AnnouncementRouter::Calendar {
    void showOnToday() override
    {
        ++shownOnToday;
        shown = true;
    }
    bool openAnnouncedAlert(const AlertRecord &alert) override
    {
        opened << alert.AlertTitle;
        return alertInMonth;
    }
    bool isShown() const override { return shown; }

    int shownOnToday = 0;
    QStringList opened;
    bool alertInMonth = true;
    bool shown = false;
};

struct Router {
    Router() { router.queue().setMinimumShowMs(minimumShowMs); }

    // As the timer does: the due alert with its announcement.
    void announce(const QString &title)
    {
        Announcement announcement{
            Announcement::Kind::Due, title, QStringLiteral("About ") + title, {}};
        announcement.alert.AlertTitle = title;
        router.announce(announcement);
    }
    QStringList balloonTitles() const
    {
        QStringList titles;
        for (const auto &balloon : service.balloons)
            titles << balloon.title;
        return titles;
    }
    QString popupTitle() const
    {
        return router.splash() ? router.splash()->findChild<QLabel *>("lblTitle")->text()
                               : QString();
    }

    FakeTrayService service;
    FakeMessageBoxes boxes;
    FakeWindowOpener opener;
    FakeCalendar calendar;
    AnnouncementRouter router{service, 7, boxes, opener, calendar};
};

TEST(AnnouncementRouter, AlertsOfOneMinuteAreShownInTurnEachForItsMinimumTime)
{
    Router t;
    const QStringList titles = {"Ferns", "Dentist", "Post", "Bins", "Call Ann", "Pills"};
    QElapsedTimer clock;
    clock.start();
    for (const QString &title : titles)
        t.announce(title);
    EXPECT_EQ(t.balloonTitles(), QStringList{"Ferns"});

    QList<qint64> shownAt = {0};
    while (t.service.balloons.size() < titles.size() && clock.elapsed() < 5000) {
        const qsizetype before = t.service.balloons.size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.service.balloons.size() > before; }, 1000));
        shownAt << clock.elapsed();
    }
    EXPECT_EQ(t.balloonTitles(), titles);
    for (qsizetype i = 1; i < shownAt.size(); ++i)
        EXPECT_GE(shownAt[i] - shownAt[i - 1], minimumShowMs - 1) << titles[i].toStdString();
    for (const auto &balloon : t.service.balloons) {
        EXPECT_EQ(balloon.text, "About " + balloon.title);
        EXPECT_EQ(balloon.timeoutMs, 300000); // the last stays for its whole time
    }
    QTest::qWait(minimumShowMs * 3);
    EXPECT_EQ(t.service.balloons.size(), titles.size());
    EXPECT_EQ(t.router.queue().waiting(), 0);
}

TEST(AnnouncementRouter, AClickOpensTheAlertTheBalloonShowsAndMakesWayForTheNext)
{
    Router t;
    t.announce("Ferns");
    t.announce("Dentist");
    t.announce("Post");

    t.service.send(TrayService::BalloonUserClick);
    EXPECT_EQ(t.calendar.opened, QStringList{"Ferns"});
    EXPECT_EQ(t.balloonTitles(), (QStringList{"Ferns", "Dentist"})); // at once

    // A balloon the user closed also makes way at once.
    t.service.send(TrayService::BalloonHidden);
    EXPECT_EQ(t.balloonTitles(), (QStringList{"Ferns", "Dentist", "Post"}));
    t.service.send(TrayService::BalloonUserClick);
    EXPECT_EQ(t.calendar.opened, (QStringList{"Ferns", "Post"}));
}

// An announcement counts as told once it is on the screen: a balloon when the tray says it
// showed it, one the tray refused when the pop-up shows it instead; each once. One waiting
// its turn, or sent to a tray that has not shown it yet, is not told.
TEST(AnnouncementRouter, AnAnnouncementIsToldOnceItIsOnTheScreen)
{
    Router t;
    QStringList told;
    QObject::connect(&t.router, &AnnouncementRouter::told,
                     [&](const Announcement &a) { told << a.title; });
    t.announce("Dentist");
    t.announce("Ferns");
    t.announce("Post");
    EXPECT_EQ(t.balloonTitles(), QStringList{"Dentist"});
    EXPECT_TRUE(told.isEmpty());
    t.service.send(TrayService::BalloonShown);
    t.service.send(TrayService::BalloonShown);
    EXPECT_EQ(told, QStringList{"Dentist"});

    // Shown, then refused: the pop-up that stands in for it tells it no second time.
    t.service.send(TrayService::BalloonHidden);
    t.service.send(TrayService::BalloonShown);
    t.service.refuseBalloon();
    EXPECT_EQ(t.popupTitle(), "Ferns");
    EXPECT_EQ(told, (QStringList{"Dentist", "Ferns"}));

    // Refused before it was shown: told when the pop-up shows it.
    t.router.splash()->close();
    EXPECT_EQ(t.balloonTitles().last(), "Post");
    t.service.refuseBalloon();
    EXPECT_EQ(t.popupTitle(), "Post");
    EXPECT_EQ(told, (QStringList{"Dentist", "Ferns", "Post"}));
}

TEST(AnnouncementRouter, ADoubleClickShowsTheCalendarOnlyWhenNothingOfItIsOnTheScreen)
{
    const struct {
        bool shown;
        bool modalOpen;
        int shownOnToday;
    } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto &c : cases) {
        Router t;
        t.calendar.shown = c.shown;
        t.opener.steps[WindowOpener::Window::Editor] = [&t] {
            t.service.send(TrayService::RightButtonDoubleClick);
        };
        if (c.modalOpen)
            t.opener.openModal(WindowOpener::Window::Editor);
        else
            t.service.send(TrayService::RightButtonDoubleClick);
        EXPECT_EQ(t.calendar.shownOnToday, c.shownOnToday)
            << "shown " << c.shown << ", modal window open " << c.modalOpen;
    }
}

TEST(AnnouncementRouter, ABalloonClickDoesNothingWhileTheAboutWindowIsOpen)
{
    using Window = WindowOpener::Window;
    for (const Window open : {Window::About, Window::Editor, Window::Manager}) {
        Router t;
        t.announce(QStringLiteral("Dentist"));
        t.opener.steps[open] = [&t] { t.service.send(TrayService::BalloonUserClick); };
        t.opener.openModal(open);
        EXPECT_EQ(t.calendar.opened.size(), open == Window::About ? 0 : 1) << int(open);
    }
}

TEST(AnnouncementRouter, WithoutATrayThePopUpShowsTheAlertsInTurnAndAPressOpensTheOneShown)
{
    Router t;
    t.service.present = false;
    t.announce("Dentist");
    t.announce("Ferns");
    t.announce("Post");
    EXPECT_TRUE(t.service.balloons.isEmpty());
    QPointer<frmSplash> popup = t.router.splash();
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(t.popupTitle(), "Dentist");
    EXPECT_EQ(popup->findChild<QTextEdit *>("txtContent")->toPlainText(), "About Dentist");

    // The next one takes the same pop-up once the first has had its time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.popupTitle() == "Ferns"; }, 2000));
    EXPECT_EQ(t.router.splash(), popup);

    // Its day not shown: the pop-up stays, and the next waits its turn.
    t.calendar.alertInMonth = false;
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->face().center());
    EXPECT_EQ(t.calendar.opened, QStringList{"Ferns"});
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(t.popupTitle(), "Ferns");

    // Opened: it closes, and the next comes at once in a new pop-up.
    t.calendar.alertInMonth = true;
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->face().center());
    EXPECT_EQ(t.calendar.opened, (QStringList{"Ferns", "Ferns"}));
    EXPECT_FALSE(popup->isVisible());
    ASSERT_NE(t.router.splash(), nullptr);
    EXPECT_NE(t.router.splash(), popup.data());
    EXPECT_EQ(t.popupTitle(), "Post");
    EXPECT_TRUE(t.router.splash()->isVisible());
}

TEST(AnnouncementRouter, ABalloonTheTrayCouldNotShowComesAsThePopUp)
{
    Router t;
    t.announce("Dentist");
    t.service.refuseBalloon();
    ASSERT_NE(t.router.splash(), nullptr);
    EXPECT_EQ(t.popupTitle(), "Dentist");
    t.announce("Something later");
    QTest::mousePress(t.router.splash(), Qt::LeftButton, {}, t.router.splash()->face().center());
    EXPECT_EQ(t.calendar.opened, QStringList{"Dentist"});
}

TEST(AnnouncementRouter, ATrayThatGoesAwayBringsTheCalendarBack)
{
    Router t;
    t.service.setPresent(false);
    EXPECT_EQ(t.calendar.shownOnToday, 1);
    EXPECT_FALSE(t.router.hasTray());

    t.service.setPresent(true);
    EXPECT_TRUE(t.router.hasTray());
    t.service.setPresent(false); // already on the screen: left as it is
    EXPECT_EQ(t.calendar.shownOnToday, 1);
}

// The menu as the program builds it, Start at Login right before Exit; choosing it turns the
// autostart entry on and off.
TEST(AnnouncementRouter, StartAtLoginInTheMenuTurnsTheEntryOnAndOff)
{
    Router t;
    QStringList captions;
    for (const auto &entry : t.service.menu)
        captions << entry.caption;
    EXPECT_EQ(captions, (QStringList{"&Show Calendar", "-", "Import Alerts...", "Export Alerts...",
                                     "Start at Login", "&Exit"}));
    EXPECT_EQ(t.service.menuDefault, 0);

    QTemporaryDir dir;
    const AutostartEntry entry({dir.filePath(QStringLiteral("autostart")), {}},
                               {QStringLiteral("/bin/sh")});
    t.router.startAtLogin().setEntry(entry);
    const int index = t.service.indexOf(QStringLiteral("Start at Login"));
    t.service.choose(index);
    EXPECT_TRUE(entry.status().on);
    EXPECT_TRUE(t.service.menu[index].checked);
    t.service.choose(index);
    EXPECT_FALSE(entry.status().on); // a hidden entry: the user's choice, kept
    EXPECT_FALSE(t.service.menu[index].checked);
}

} // namespace

// A snooze acts on the announcement it was chosen on: the notification's own action puts
// the balloon shown off by 10 minutes and makes way for the next; the pop-up's button
// offers every choice and closes it. The first balloon, which tells no alert, offers none.
TEST(AnnouncementRouter, ASnoozeActsOnTheAnnouncementItWasChosenOn)
{
    Router t;
    QStringList snoozed;
    QObject::connect(&t.router, &AnnouncementRouter::snoozeChosen,
                     [&](const Announcement &a, const SnoozeChoice &choice) {
                         snoozed << a.title + QLatin1Char('|') + choice.caption;
                     });
    const auto announce = [&](const QString &title, bool tellsAlert) {
        Announcement a{Announcement::Kind::Due, title, QString(), {}};
        a.alert.AlertTitle = title;
        if (tellsAlert)
            a.occurrences = {{false, 1, QDateTime(QDate(2026, 12, 13), QTime(10, 30), Qt::UTC)}};
        t.router.announce(a);
    };
    announce(QStringLiteral("Chimewell is Now Activated"), false);
    EXPECT_FALSE(t.service.lastSnoozable);
    t.service.send(TrayService::BalloonHidden);
    announce(QStringLiteral("Dentist"), true);
    announce(QStringLiteral("Ferns"), true);
    EXPECT_TRUE(t.service.lastSnoozable);
    t.service.send(TrayService::BalloonSnoozeChosen);
    EXPECT_EQ(snoozed, QStringList{"Dentist|10 Minutes"});
    EXPECT_EQ(t.balloonTitles().last(), QStringLiteral("Ferns"));
    EXPECT_TRUE(t.calendar.opened.isEmpty());

    t.service.present = false;
    t.service.send(TrayService::BalloonHidden);
    announce(QStringLiteral("Post"), true);
    QPointer<frmSplash> popup = t.router.splash();
    ASSERT_FALSE(popup.isNull());
    auto *button = popup->findChild<QToolButton *>(QStringLiteral("cmdSnooze"));
    ASSERT_TRUE(button && button->isVisibleTo(popup));
    const QList<QAction *> choices = button->menu()->actions();
    ASSERT_EQ(choices.size(), 6);
    choices.last()->trigger();
    EXPECT_EQ(snoozed, (QStringList{"Dentist|10 Minutes", "Post|Same Time Tomorrow"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isNull() || !popup->isVisible(); }, 1000));
}

// The pop-up the user is at stays: under the pointer, or with its Snooze menu open, the
// next waits however long, and comes at once when the pointer leaves or the menu closes.
// Its Snooze and a press act on the alert it shows, also when the menu closes (as menus
// do) before the chosen entry acts.
TEST(AnnouncementRouter, ThePopUpUnderThePointerOrItsMenuIsNotReplaced)
{
    Router t;
    t.service.present = false;
    QStringList snoozed;
    QObject::connect(&t.router, &AnnouncementRouter::snoozeChosen,
                     [&](const Announcement &a, const SnoozeChoice &choice) {
                         snoozed << a.title + QLatin1Char('|') + choice.caption;
                     });
    for (const char *title : {"Dentist", "Ferns", "Post"}) {
        Announcement a{Announcement::Kind::Due, QString::fromLatin1(title), QString(), {}};
        a.alert.AlertTitle = a.title;
        a.occurrences = {{false, 1, QDateTime(QDate(2026, 12, 13), QTime(10, 30), Qt::UTC)}};
        t.router.announce(a);
    }
    QPointer<frmSplash> popup = t.router.splash();
    ASSERT_FALSE(popup.isNull());
    const QPoint face = popup->face().center();
    QEnterEvent enter(face, popup->mapToGlobal(face), popup->mapToGlobal(face));
    QApplication::sendEvent(popup, &enter);
    QTest::qWait(minimumShowMs * 3);
    EXPECT_EQ(t.popupTitle(), "Dentist");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(popup, &leave);
    EXPECT_EQ(t.popupTitle(), "Ferns"); // its time is long up

    QMenu *menu = popup->findChild<QToolButton *>(QStringLiteral("cmdSnooze"))->menu();
    menu->popup(popup->mapToGlobal(face));
    QTest::qWait(minimumShowMs * 3);
    EXPECT_EQ(t.popupTitle(), "Ferns");
    menu->hide();
    menu->actions().first()->trigger();
    EXPECT_EQ(snoozed, QStringList{"Ferns|5 Minutes"});

    // The snooze closed it; the next comes in a new pop-up, and a press opens its alert.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.popupTitle() == "Post"; }, 1000));
    QApplication::sendEvent(t.router.splash(), &enter);
    QTest::mousePress(t.router.splash(), Qt::LeftButton, {}, t.router.splash()->face().center());
    EXPECT_EQ(t.calendar.opened, QStringList{"Post"});
    EXPECT_EQ(t.router.queue().waiting(), 0);
}

// The same for a balloon the tray says the pointer is over: the next waits until the
// pointer leaves, or until the balloon goes (a click on it opens its own alert).
TEST(AnnouncementRouter, TheBalloonUnderThePointerIsNotReplaced)
{
    Router t;
    t.announce("Dentist");
    t.announce("Ferns");
    t.announce("Post");
    t.service.send(TrayService::BalloonPointerIn);
    QTest::qWait(minimumShowMs * 3);
    EXPECT_EQ(t.balloonTitles(), QStringList{"Dentist"});
    t.service.send(TrayService::BalloonPointerOut);
    EXPECT_EQ(t.balloonTitles(), (QStringList{"Dentist", "Ferns"}));

    t.service.send(TrayService::BalloonPointerIn);
    QTest::qWait(minimumShowMs * 3);
    t.service.send(TrayService::BalloonUserClick);
    EXPECT_EQ(t.calendar.opened, QStringList{"Ferns"});
    EXPECT_EQ(t.balloonTitles(), (QStringList{"Dentist", "Ferns", "Post"}));
}
