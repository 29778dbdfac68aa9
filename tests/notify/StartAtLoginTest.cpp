#include "support/FakeMessageBoxes.h"
#include "support/Files.h"

#include "notify/AutostartEntry.h"
#include "notify/FakeTrayService.h"
#include "notify/StartAtLogin.h"
#include "notify/frmSysTray.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tray menu's entry over a fake tray, for an autostart folder in a temporary folder.
struct Menu {
    Menu()
    {
        tray.AddMenuItem(QStringLiteral("&Show Calendar"), QStringLiteral("ShowCalendar"), true);
        item.addMenuItem();
        index = service.indexOf(QStringLiteral("Start at Login"));
    }
    const TrayService::MenuEntry &shown() const { return service.menu[index]; }

    QTemporaryDir dir;
    // A program that is there to run, as the one that writes the entry always is.
    AutostartEntry entry{{dir.filePath(QStringLiteral("autostart")), {}},
                         {QStringLiteral("/bin/sh")}};
    FakeTrayService service;
    frmSysTray tray{service, 1};
    FakeMessageBoxes boxes;
    StartAtLogin item{tray, boxes};
    int index = -1;
};

TEST(StartAtLogin, TheCheckFollowsTheFile)
{
    Menu m;
    ASSERT_EQ(m.index, 1);
    // Until it knows its entry, it can be seen but not chosen.
    EXPECT_TRUE(m.shown().checkable);
    EXPECT_FALSE(m.shown().checked);
    EXPECT_FALSE(m.shown().enabled);
    m.item.toggle();
    EXPECT_FALSE(QFileInfo::exists(m.entry.path()));

    m.item.setEntry(m.entry);
    EXPECT_TRUE(m.shown().enabled);
    EXPECT_FALSE(m.shown().checked);

    m.item.toggle();
    EXPECT_TRUE(m.entry.status().on);
    EXPECT_TRUE(m.shown().checked);

    // Changed behind its back (a command, the desktop's settings): the menu shows it the
    // next time it opens.
    writeFile(m.entry.path(), "[Desktop Entry]\nType=Application\nExec=chimewell\nHidden=true\n");
    m.service.openMenu();
    EXPECT_FALSE(m.shown().checked);
    m.item.toggle();
    EXPECT_TRUE(m.shown().checked);
    EXPECT_TRUE(m.entry.status().on);

    m.item.toggle();
    EXPECT_FALSE(m.entry.status().on);
    EXPECT_TRUE(m.entry.status().found); // hidden: the user's choice
    EXPECT_FALSE(m.shown().checked);
    EXPECT_TRUE(m.boxes.shown.isEmpty());
}

TEST(StartAtLogin, AChangeThatFailsIsToldAndTheCheckStays)
{
    Menu m;
    writeFile(m.dir.filePath(QStringLiteral("autostart")), "a file where the folder goes");
    m.item.setEntry(m.entry);
    m.boxes.expect(QStringLiteral("Start at Login"));
    m.item.toggle();
    ASSERT_EQ(m.boxes.shown.size(), 1);
    EXPECT_EQ(m.boxes.shown[0].text,
              QStringLiteral("Chimewell will not start at login. The autostart folder %1 is not "
                             "a folder.")
                  .arg(m.dir.filePath(QStringLiteral("autostart"))));
    EXPECT_EQ(m.boxes.shown[0].icon, MessageBoxes::Icon::Warning);
    EXPECT_FALSE(m.shown().checked);
}

// The first start of an installed copy turns it on, unless an entry is there, on or off:
// the user's choice stands, "off" included. A first start on another data folder leaves it
// as it is, and says how to have that folder start at login.
TEST(StartAtLogin, TheFirstStartTurnsItOnUnlessAnEntryIsThere)
{
    {
        Menu m;
        m.item.setEntry(m.entry);
        EXPECT_EQ(m.item.atFirstStart(m.dir.path(), true),
                  QLatin1String("Chimewell now starts at every login; Start at Login in its tray "
                                "menu turns that off."));
        EXPECT_TRUE(m.entry.status().on);
        EXPECT_TRUE(m.shown().checked);
    }
    {
        Menu m;
        ASSERT_TRUE(QDir().mkpath(m.dir.filePath(QStringLiteral("autostart"))));
        const QByteArray switchedOff =
            "[Desktop Entry]\nType=Application\nExec=chimewell\nX-GNOME-Autostart-enabled=false\n";
        writeFile(m.entry.path(), switchedOff);
        m.item.setEntry(m.entry);
        EXPECT_EQ(m.item.atFirstStart(m.dir.path(), true), QString());
        EXPECT_EQ(bytesOf(m.entry.path()), switchedOff);
        EXPECT_FALSE(m.shown().checked);
    }
    {
        Menu m;
        ASSERT_EQ(m.entry.turnOff(), QString());
        const QByteArray off = bytesOf(m.entry.path());
        m.item.setEntry(m.entry);
        EXPECT_EQ(m.item.atFirstStart(m.dir.path(), true), QString());
        EXPECT_EQ(bytesOf(m.entry.path()), off);
        EXPECT_FALSE(m.shown().checked);
    }
    {
        Menu m;
        m.item.setEntry(m.entry);
        EXPECT_EQ(m.item.atFirstStart(QStringLiteral("/home/ann/trial"), false),
                  QLatin1String("Start at Login was left as it was: it starts Chimewell on its "
                                "usual data folder. To have it start on /home/ann/trial instead, "
                                "run: chimewell --data-dir /home/ann/trial autostart on"));
        EXPECT_FALSE(m.entry.status().found);
    }
    {
        Menu m;
        writeFile(m.dir.filePath(QStringLiteral("autostart")), "a file where the folder goes");
        m.item.setEntry(m.entry);
        EXPECT_EQ(m.item.atFirstStart(m.dir.path(), true),
                  QStringLiteral("Chimewell could not set itself to start at login. The autostart "
                                 "folder %1 is not a folder.")
                      .arg(m.dir.filePath(QStringLiteral("autostart"))));
        EXPECT_TRUE(m.boxes.shown.isEmpty());
    }
}

} // namespace
