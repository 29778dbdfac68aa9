/*
 * Tests the tray component frmSysTray against a fake tray service. Each test builds a Tray
 * fixture, drives the component's methods or has the fake send notifications and menu choices,
 * then checks three things: the calls the fake recorded, the record the component last filled in,
 * and the events the log captured. The fake can refuse a balloon, report the tray gone or pick a
 * menu entry on demand, so every path can be reached without a real tray. Menu tests also pin
 * which per-entry state moves with captions and keys and which stays with its place.
 */
#include "notify/frmSysTray.h"
#include "notify/FakeTrayService.h"
#include "notify/TrayEventLog.h"

#include <gtest/gtest.h>

namespace {

// Icon handle every fixture creates the component with; tests compare both the fake's shown icon
// and the record's uID against it.
constexpr quint32 ownIcon = 7;

// A component over a fake tray, with its events logged.
struct Tray {
    // balloons sets whether the fake reports balloon support; the component reads it while being
    // constructed, which fixes the record size and version checked below.
    explicit Tray(bool balloons = true) : service(balloons), tray(service, ownIcon), log(tray) {}

    // The menu the program builds at start-up.
    QList<int> addStartupMenu()
    {
        // Returns the indexes AddMenuItem gave, in call order. Only the first call passes true as
        // the third argument, and the menu tests expect entry 0 to be the default afterwards.
        return {tray.AddMenuItem("&Show Calendar", "ShowCalendar", true), tray.AddMenuItem("-", ""),
                tray.AddMenuItem("&Exit", "Exit")};
    }

    // Order matters: the service must exist before the component adds its icon to it, and the log
    // attaches to the component. Members are destroyed in reverse, so the component goes while the
    // service still exists.
    FakeTrayService service;
    frmSysTray tray;
    TrayEventLog log;
};

using Entry = TrayService::MenuEntry;

// Exactly one addIcon call is made at creation, whatever the balloon setting. Only the record size
// and version depend on balloon support; flags, id and callback message are the same in both
// cases.
TEST(frmSysTray, AddsItsIconWhenCreated)
{
    for (const bool balloons : {true, false}) {
        SCOPED_TRACE(balloons ? "with balloons" : "without balloons");
        Tray t(balloons);
        EXPECT_EQ(t.service.calls, QStringList{"addIcon"});
        EXPECT_EQ(t.service.toolTip, "Calendar Alerts and Reminders");
        EXPECT_EQ(t.service.icon, ownIcon);

        const NotifyIconData &record = t.tray.record();
        EXPECT_TRUE(t.tray.UseUnicode());
        EXPECT_EQ(t.tray.BalloonCapable(), balloons);
        EXPECT_EQ(record.cbSize, balloons ? 936u : 152u);
        EXPECT_EQ(record.uVersion, balloons ? 3u : 0u);
        EXPECT_EQ(record.uID, ownIcon);
        EXPECT_EQ(record.uFlags, 7u);
        EXPECT_EQ(record.uCallbackMessage, 512u);
    }
}

// The first argument is the character width (true for Unicode) and the second is balloon support.
// Each of the four combinations gives its own fixed size.
TEST(NotifyIconData, RecordSizeFollowsCharacterWidthAndBalloons)
{
    EXPECT_EQ(NotifyIconData::recordSize(true, true), 936u);
    EXPECT_EQ(NotifyIconData::recordSize(false, true), 488u);
    EXPECT_EQ(NotifyIconData::recordSize(true, false), 152u);
    EXPECT_EQ(NotifyIconData::recordSize(false, false), 88u);
}

TEST(frmSysTray, ToolTipIsCutToWhatTheTrayHolds)
{
    const QString bell = QString::fromUtf8("\xF0\x9F\x94\x94"); // two UTF-16 units
    // Limits are 127 UTF-16 units with balloons and 63 without, and a surrogate pair is never
    // split. 126 x's plus the bell is 128 units, so the bell is dropped whole, leaving 126 x's.
    // 125 x's plus the bell is exactly 127 units and fits.
    const struct {
        bool balloons;
        QString text;
        QString shown;
    } cases[] = {
        {true, "Today: 3 alerts", "Today: 3 alerts"},
        {true, QString(200, 'x'), QString(127, 'x')},
        {false, QString(200, 'x'), QString(63, 'x')},
        {false, QString(63, 'x'), QString(63, 'x')},
        {true, QString(126, 'x') + bell, QString(126, 'x')},
        {true, QString(125, 'x') + bell, QString(125, 'x') + bell},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Tray t(c.balloons);
        t.tray.setToolTip(c.text);
        EXPECT_EQ(t.tray.ToolTip(), c.shown);
        EXPECT_EQ(t.service.toolTip, c.shown);
        // After setToolTip the record carries only the tip flag, so a tooltip change does not
        // resend the icon or other fields.
        EXPECT_EQ(t.tray.record().uFlags, NotifyIconData::NIF_TIP);
    }
}

// setIconHandle compares with the handle already shown. The creation handle sends nothing, a new
// handle sends setIcon once, and repeating it sends nothing again. uID keeps the creation id
// because it is separate from the handle.
TEST(frmSysTray, SettingTheIconItAlreadyShowsSendsNothing)
{
    Tray t;
    t.tray.setIconHandle(ownIcon);
    EXPECT_EQ(t.service.calls, QStringList{"addIcon"});

    t.tray.setIconHandle(9);
    t.tray.setIconHandle(9);
    EXPECT_EQ(t.service.calls, (QStringList{"addIcon", "setIcon"}));
    EXPECT_EQ(t.service.icon, 9u);
    EXPECT_EQ(t.tray.IconHandle(), 9u);
    EXPECT_EQ(t.tray.record().uFlags, NotifyIconData::NIF_ICON);
    EXPECT_EQ(t.tray.record().uID, ownIcon);
}

TEST(frmSysTray, BalloonTextsAreCutAndNeverEmpty)
{
    Tray t;
    // Text is cut to 255 units and title to 63. A cut field keeps one place for the ellipsis:
    // 10000 m's become 254 m's plus the ellipsis, and 100 t's become 62 t's plus the ellipsis.
    // Empty text is sent as a single space.
    t.tray.ShowBalloonTip("Bring the forms", "Dentist", TrayService::InfoIcon, 300000);
    t.tray.ShowBalloonTip("", "Empty", TrayService::InfoIcon, 300000);
    t.tray.ShowBalloonTip(QString(10000, 'm'), QString(100, 't'), TrayService::WarningIcon, 5000);
    t.tray.ShowBalloonTip(QString(255, 'm'), QString(63, 't'), TrayService::InfoIcon, 5000);
    // 253 m's, a two-unit bell and an x make 256 units. Cutting to 254 would leave half the bell,
    // so the bell goes too and the ellipsis follows the 253 m's.
    t.tray.ShowBalloonTip(QString(253, 'm') + QStringLiteral("\U0001F514x"), "Bell",
                          TrayService::InfoIcon, 5000);

    ASSERT_EQ(t.service.balloons.size(), 5);
    const auto &first = t.service.balloons[0];
    EXPECT_EQ(first.title, "Dentist");
    EXPECT_EQ(first.text, "Bring the forms");
    EXPECT_EQ(first.icon, TrayService::InfoIcon);
    EXPECT_EQ(first.timeoutMs, 300000);
    EXPECT_EQ(t.service.balloons[1].text, " ");
    // Cut to its field, a text ends with an ellipsis: more follows. One that fits is whole.
    const QString more(QChar(0x2026));
    EXPECT_EQ(t.service.balloons[2].text, QString(254, 'm') + more);
    EXPECT_EQ(t.service.balloons[2].title, QString(62, 't') + more);
    EXPECT_EQ(t.service.balloons[3].text, QString(255, 'm'));
    EXPECT_EQ(t.service.balloons[3].title, QString(63, 't'));
    EXPECT_EQ(t.service.balloons[4].text, QString(253, 'm') + more); // never half an emoji

    // The record holds only the last balloon: the info flag alone, its timeout and its icon kind.
    const NotifyIconData &record = t.tray.record();
    EXPECT_EQ(record.uFlags, NotifyIconData::NIF_INFO);
    EXPECT_EQ(record.uTimeout, 5000u);
    EXPECT_EQ(record.dwInfoFlags, quint32(TrayService::InfoIcon));
}

TEST(frmSysTray, WithoutBalloonsTheAlertGoesToThePopUp)
{
    // Without balloon support, ShowBalloonTip passes title and message, uncut, to the fallback and
    // sends nothing to the service beyond the creation call.
    Tray t(false);
    QStringList popUps;
    t.tray.setPopupFallback(
        [&](const QString &sTitle, const QString &sMessage) { popUps << sTitle << sMessage; });
    t.tray.ShowBalloonTip(QString(300, 'm'), "Dentist", TrayService::InfoIcon, 300000);

    EXPECT_EQ(popUps, (QStringList{"Dentist", QString(300, 'm')}));
    EXPECT_EQ(t.service.calls, QStringList{"addIcon"});
}

TEST(frmSysTray, ABalloonTheServiceCouldNotShowGoesToThePopUpWhole)
{
    Tray t;
    QStringList popUps;
    t.tray.setPopupFallback(
        [&](const QString &sTitle, const QString &sMessage) { popUps << sTitle << sMessage; });
    // The balloon is first handed to the service. Only when the fake later refuses it does the
    // fallback get the original uncut text, not the 255-unit cut.
    t.tray.ShowBalloonTip(QString(300, 'm'), "Dentist", TrayService::InfoIcon, 300000);
    EXPECT_TRUE(popUps.isEmpty());
    t.service.refuseBalloon();
    EXPECT_EQ(popUps, (QStringList{"Dentist", QString(300, 'm')}));

    popUps.clear();
    // With the tray reported absent, the fallback is called straight from ShowBalloonTip; no
    // refusal is needed.
    t.service.present = false;
    t.tray.ShowBalloonTip("Bring the card", "Optician", TrayService::InfoIcon, 300000);
    EXPECT_EQ(popUps, (QStringList{"Optician", "Bring the card"}));
}

TEST(frmSysTray, TellsWhenATrayComesOrGoes)
{
    Tray t;
    QList<bool> changes;
    // TrayPresenceChanged fires once per change the fake reports, and TrayPresent() follows the
    // latest value.
    QObject::connect(&t.tray, &frmSysTray::TrayPresenceChanged,
                     [&](bool bPresent) { changes << bPresent; });
    EXPECT_TRUE(t.tray.TrayPresent());
    t.service.setPresent(false);
    EXPECT_FALSE(t.tray.TrayPresent());
    t.service.setPresent(true);
    EXPECT_EQ(changes, (QList<bool>{false, true}));
}

TEST(frmSysTray, NotificationsDecodeIntoEvents)
{
    const struct {
        int message;
        QStringList events;
    } cases[] = {
        {512, {"SysTrayMouseMove()"}},
        {513, {"SysTrayMouseDown(1)"}},
        {514, {"SysTrayMouseUp(1)"}},
        {515, {"SysTrayDoubleClick(1)"}},
        {516, {"SysTrayMouseDown(2)"}},
        {517, {"SysTrayMouseUp(2)"}},
        {518, {"SysTrayDoubleClick(2)"}},
        {519, {}}, // middle button
        {520, {}},
        {521, {}},
        {1026, {"BalloonShow()"}},
        {1027, {"BalloonHide()"}},
        {1028, {"BalloonTimeOut()"}},
        {1029, {"BalloonClicked()"}},
        {1100, {"BalloonSnoozeChosen()"}},
        {1101, {"BalloonHeld(1)"}},
        {1102, {"BalloonHeld(0)"}},
        {1025, {}},
        {1030, {}},
        {1103, {}},
        {0, {}},
        {-1, {}},
    };
    // One fixture serves every case; take() empties the log, so each message is checked on its
    // own. Messages outside the decoded set raise nothing, including the three after the right
    // button and the neighbours of each balloon range.
    Tray t;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        t.service.send(c.message);
        EXPECT_EQ(t.log.take(), c.events);
    }
}

TEST(frmSysTray, LeftDoubleClickRaisesPressReleaseDoubleClickRelease)
{
    Tray t;
    // No event is merged or suppressed: the double-click message arrives between two releases, and
    // each release still raises its own MouseUp.
    for (const int message : {513, 514, 515, 514})
        t.service.send(message);
    EXPECT_EQ(t.log.events, (QStringList{"SysTrayMouseDown(1)", "SysTrayMouseUp(1)",
                                         "SysTrayDoubleClick(1)", "SysTrayMouseUp(1)"}));
}

TEST(frmSysTray, IconGoesWithTheComponent)
{
    FakeTrayService service;
    {
        // Built directly rather than through Tray, so the service outlives the component and its
        // calls can be read after destruction.
        frmSysTray tray(service, ownIcon);
        tray.RemoveSystraIcon();
        EXPECT_EQ(service.calls, (QStringList{"addIcon", "deleteIcon"}));
    }
    // Destruction sends deleteIcon again, even after RemoveSystraIcon. The notification and menu
    // choice that follow must not reach the destroyed component.
    EXPECT_EQ(service.calls, (QStringList{"addIcon", "deleteIcon", "deleteIcon"}));
    service.send(TrayService::LeftButtonDown); // reaches no one
    service.choose(0);
}

TEST(frmSysTrayMenu, StartupMenuTakesTheFirstEntryAndTheNextIndexes)
{
    Tray t;
    // AddMenuItem returns the next index. The separator caption is stored as an ordinary entry,
    // enabled and visible like the others.
    EXPECT_EQ(t.addStartupMenu(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(
        t.service.menu,
        (QList<Entry>{{"&Show Calendar", true, true}, {"-", true, true}, {"&Exit", true, true}}));
    EXPECT_EQ(t.service.menuDefault, 0);
    EXPECT_EQ(t.tray.DefaultMenuIndex(), 0);

    // A true third argument moves the default to the new entry, in the component and in the
    // service alike.
    EXPECT_EQ(t.tray.AddMenuItem("&About", "About", true), 3);
    EXPECT_EQ(t.service.menuDefault, 3);

    t.tray.ShowMenu();
    EXPECT_EQ(t.service.calls.last(), "popUpMenu");
    // A choice is reported as MenuClick(index,key). Index 4 is past the last entry and raises
    // nothing.
    for (const int chosen : {2, 0, 4})
        t.service.choose(chosen);
    EXPECT_EQ(t.log.events, (QStringList{"MenuClick(2,Exit)", "MenuClick(0,ShowCalendar)"}));
}

TEST(frmSysTrayMenu, RemovingAnEntryMovesTheLaterCaptionsAndKeysDown)
{
    Tray t;
    t.addStartupMenu();
    t.tray.EnableMenuItem(2, false);
    // Removing place 1 shifts the later captions and keys down one place and drops the last place.
    // The disabled flag stayed with place 2, which is gone, so Exit at place 1 comes out enabled.
    EXPECT_EQ(t.tray.RemoveMenuItem(1), 0);

    // Each place keeps its own flags: only captions and keys move.
    EXPECT_EQ(t.service.menu,
              (QList<Entry>{{"&Show Calendar", true, true}, {"&Exit", true, true}}));
    // After the removal Exit answers at 1, and choosing 2 finds no entry.
    t.service.choose(1);
    t.service.choose(2);
    EXPECT_EQ(t.log.events, QStringList{"MenuClick(1,Exit)"});
}

TEST(frmSysTrayMenu, TheFirstEntryIsEmptiedButStays)
{
    Tray t;
    t.addStartupMenu();
    // Entry 0 is never removed: its caption is emptied and the menu keeps all three places.
    EXPECT_EQ(t.tray.RemoveMenuItem(0), 0);
    EXPECT_EQ(t.service.menu.size(), 3);
    EXPECT_EQ(t.service.menu[0], (Entry{"", true, true}));

    // Since the place count is unchanged, the next item still gets index 3.
    EXPECT_EQ(t.tray.AddMenuItem("&About", "About"), 3);
}

// A check mark, as Start at Login has: it belongs to its place, as the enabled flag does, and
// the menu is brought up to date when the tray says it is about to open.
TEST(frmSysTrayMenu, AnEntryCarriesACheckMark)
{
    Tray t;
    t.addStartupMenu();
    EXPECT_FALSE(t.service.menu[1].checkable);
    for (const bool checked : {true, false}) {
        // CheckMenuItem makes the entry checkable as well as setting its mark, whichever value is
        // passed.
        t.tray.CheckMenuItem(1, checked);
        EXPECT_TRUE(t.service.menu[1].checkable);
        EXPECT_EQ(t.service.menu[1].checked, checked);
    }
    // Index 3 is past the end: the call is ignored and no entry is created.
    t.tray.CheckMenuItem(3, true);
    EXPECT_EQ(t.service.menu.size(), 3);

    t.tray.CheckMenuItem(1, true);
    // The mark stays with place 1, so Exit, moved into that place, shows checked.
    t.tray.RemoveMenuItem(1);
    EXPECT_EQ(t.service.menu[1].caption, "&Exit");
    EXPECT_TRUE(t.service.menu[1].checked);

    t.service.openMenu();
    EXPECT_EQ(t.log.events, QStringList{"MenuAboutToShow()"});
}

TEST(frmSysTrayMenu, InvalidIndexesAreIgnoredOrBecomeZero)
{
    Tray t;
    t.addStartupMenu();
    const QList<Entry> menu = t.service.menu;
    // An index of -1 or one past the end is ignored by EnableMenuItem and RemoveMenuItem; the menu
    // is left equal to the copy taken before.
    for (const int index : {-1, 3}) {
        t.tray.EnableMenuItem(index, false);
        EXPECT_EQ(t.tray.RemoveMenuItem(index), 0);
    }
    EXPECT_EQ(t.service.menu, menu);

    t.tray.EnableMenuItem(2, false);
    EXPECT_FALSE(t.service.menu[2].enabled);

    const struct {
        int written;
        int stored;
    } defaults[] = {{2, 2}, {3, 0}, {1, 1}, {-1, 0}};
    // An out-of-range default is stored as 0 in both the component and the service, for example 3
    // becomes 0 and -1 becomes 0. Valid indexes are kept as given.
    for (const auto &d : defaults) {
        t.tray.setDefaultMenuIndex(d.written);
        EXPECT_EQ(t.tray.DefaultMenuIndex(), d.stored);
        EXPECT_EQ(t.service.menuDefault, d.stored);
    }
}

} // namespace
