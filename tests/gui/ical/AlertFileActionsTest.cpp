/*
 * Drives the tray menu's Import Alerts... and Export Alerts... entries end to end against fakes: a
 * test store with a settable clock and scripted message boxes, a fake tray whose menu is picked by
 * caption, and fake file dialogs that return a preset path and record their captions and
 * suggestions. Each test sets the dialog answer and queues the expected boxes before choosing an
 * entry. It then checks the boxes shown, the stored alerts, today's list, the tray tooltip or the
 * written file.
 */
#include "support/FakeFileDialogs.h"
#include "support/FakeWindowOpener.h"
#include "support/Files.h"
#include "support/TestStore.h"

#include "app/desktop/DesktopSession.h"
#include "gui/ical/AlertFileActions.h"
#include "notify/FakeTrayService.h"

#include <gtest/gtest.h>

namespace {

// The calendar window with its tray menu, its import and export answering the menu.
class TrayFiles : public ::testing::Test
{
protected:
    TrayFiles()
    {
        // The clock is set before the session loads and the month is drawn, so today is 13
        // December 2026, the day of the Dentist event in the import data.
        store.clock.set(moment(QDate(2026, 12, 13), QTime(9, 0)));
        session.load();
        window.loadMonth();
    }
    void choose(const QString &caption)
    {
        // Takes the first entry whose caption matches exactly; with no match the failure is only
        // recorded, and the test goes on.
        for (int i = 0; i < tray.menu.size(); ++i)
            if (tray.menu[i].caption == caption)
                return tray.choose(i);
        ADD_FAILURE() << "no menu entry " << caption.toStdString();
    }

    // Members are built in declaration order, so store, tray and opener must come before the
    // session that takes them, and dialogs and window before the actions.
    TestStore store;
    FakeTrayService tray;
    FakeWindowOpener opener;
    DesktopSession session{store.state, tray, 7, opener, QString()};
    frmMonthView &window = session.window();
    FakeFileDialogs dialogs;
    AlertFileActions files{store.state, session.router(), dialogs, &window};
};

// One single Dentist event at 10:00 today and one weekly repeating Gym event, so an import yields
// one alert from two events with one refused.
const QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261213T100000\r\n"
                            "SUMMARY:Dentist\r\nEND:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20261214T100000\r\n"
                            "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\nSUMMARY:Gym\r\nEND:VEVENT\r\n"
                            "END:VCALENDAR\r\n";

} // namespace

// The menu's Import Alerts... asks for a file, asks before it stores, and reports in a box;
// the calendar shows what came in.
TEST_F(TrayFiles, ImportAsksThenReportsAndTheCalendarShowsIt)
{
    const QString path = store.dir.filePath(QStringLiteral("in.ics"));
    writeFile(path, calendar);
    dialogs.answer = path;
    // Expectations are queued in the order the boxes appear: Yes to the confirmation, then the
    // report.
    store.boxes.expect(QStringLiteral("Import Alerts"), MessageBoxes::Answer::Yes);
    store.boxes.expect(QStringLiteral("Alerts Imported"));
    choose(QStringLiteral("Import Alerts..."));

    EXPECT_EQ(dialogs.captions, QStringList{"Import Alerts"});
    ASSERT_EQ(store.boxes.shown.size(), 2);
    EXPECT_EQ(store.boxes.shown[0].text, QLatin1String("Import 1 Alert?"));
    EXPECT_EQ(store.boxes.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    const QString report = store.boxes.shown[1].text;
    EXPECT_TRUE(report.startsWith(
        QLatin1String("Imported 1 alert from 2 events: 1 imported, 0 imported with changes, 0 "
                      "skipped, 1 refused.\n"
                      "event 2 \"Gym\": refused: its repeat (FREQ=WEEKLY;BYDAY=MO,WE) ")))
        << report.toStdString();
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);
    // The Dentist alert lands in today's list, so the tooltip counts one alert.
    EXPECT_TRUE(store.state.TodaysAlerts.contains(QStringLiteral("12/13/2026 10:00 AM Dentist")));
    EXPECT_EQ(tray.toolTip, QLatin1String("You Have 1 Alert Today"));
}

// Declined or cancelled, nothing is stored and nothing more is said.
TEST_F(TrayFiles, ADeclinedOrCancelledImportStoresNothing)
{
    const QString path = store.dir.filePath(QStringLiteral("in.ics"));
    writeFile(path, calendar);
    dialogs.answer = path;
    store.boxes.expect(QStringLiteral("Import Alerts"), MessageBoxes::Answer::No);
    choose(QStringLiteral("Import Alerts..."));
    // An empty answer acts as a cancelled dialog; no box follows, leaving only the declined
    // confirmation.
    dialogs.answer.clear();
    choose(QStringLiteral("Import Alerts..."));
    EXPECT_EQ(store.boxes.shown.size(), 1);
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());

    // An unreadable path fails before any confirmation, so the next box shown is the not-imported
    // one.
    dialogs.answer = store.dir.filePath(QStringLiteral("missing.ics"));
    store.boxes.expect(QStringLiteral("Alerts Not Imported"));
    choose(QStringLiteral("Import Alerts..."));
    EXPECT_TRUE(store.boxes.shown.last().text.startsWith(
        QStringLiteral("The file %1 cannot be read: ").arg(dialogs.answer)));
}

// Export Alerts... writes the file the dialog names and says so; a place that cannot be
// written is told, with what did not happen.
TEST_F(TrayFiles, ExportWritesTheFileAndSaysWhere)
{
    store.addOneTime(QStringLiteral("2026-12-14"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Dentist"));
    const QString path = store.dir.filePath(QStringLiteral("out.ics"));
    dialogs.answer = path;
    store.boxes.expect(QStringLiteral("Alerts Exported"));
    choose(QStringLiteral("Export Alerts..."));
    EXPECT_EQ(dialogs.captions, QStringList{"Export Alerts"});
    EXPECT_TRUE(dialogs.suggestions.first().endsWith(QLatin1String("/Chimewell alerts.ics")));
    EXPECT_EQ(store.boxes.shown.last().text,
              QStringLiteral("1 alert was exported to %1.").arg(path));
    EXPECT_TRUE(bytesOf(path).contains("SUMMARY:Dentist\r\n"));
    // The exported file is readable and writable by its owner only.
    EXPECT_EQ(modeOf(path), 0600);

    // A folder that does not exist makes the write fail.
    dialogs.answer = store.dir.filePath(QStringLiteral("no/such/folder/out.ics"));
    store.boxes.expect(QStringLiteral("Alerts Not Exported"));
    choose(QStringLiteral("Export Alerts..."));
    EXPECT_TRUE(store.boxes.shown.last().text.startsWith(
        QStringLiteral("The alerts were not exported. The file %1 cannot be written: ")
            .arg(dialogs.answer)))
        << store.boxes.shown.last().text.toStdString();
}
