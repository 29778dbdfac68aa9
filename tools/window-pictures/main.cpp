// Draws the calendar window (an alert's frame open) and the alert manager over a sample
// store, offscreen, into calendar.png and manager.png for the README.
// Usage: window_pictures IMAGES_DIR OUT_DIR
#include "notify/FakeTrayService.h"
#include "support/FakeClock.h"

#include "gui/common/WindowOpener.h"
#include "gui/manager/AlertListView.h"
#include "gui/manager/OptionButton.h"
#include "gui/manager/frmAlertMgr.h"
#include "gui/monthview/DayList.h"
#include "gui/monthview/frmMonthView.h"
#include "store/AlertDb.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers every message box without showing it: No to any yes/no question, Ok to the rest, so
// nothing waits for a user while the windows are drawn offscreen.
class NoBoxes final : public MessageBoxes
{
public:
    Answer show(const QString &, const QString &, Icon, Buttons buttons) override
    {
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
};

// Ignores every request to open a window and reports none open, so only the two windows built in
// main are ever shown.
class NoWindows final : public WindowOpener
{
public:
    void openModal(Window) override {}
    bool isModalOpen() const override { return false; }
    bool isOpen(Window) const override { return false; }
};

// Builds a single alert; fields not set here keep AlertRecord's defaults.
AlertRecord oneTime(QDate day, const QString &time, const QString &title, const QString &text)
{
    AlertRecord alert;
    alert.AlertDate = day;
    alert.AlertTime = time;
    alert.AlertTitle = title;
    alert.AlertContent = text;
    return alert;
}

// Turns a one-time alert into a repeating one that ends on end at the same time of day; every goes
// into AlertFrequency and unit into AlertInterval as given.
AlertRecord recurring(QDate day, const QString &time, QDate end, int every, int unit,
                      const QString &title, const QString &text)
{
    AlertRecord alert = oneTime(day, time, title, text);
    alert.MultiAlert = true;
    alert.AlertEndDate = end;
    alert.AlertEndTime = time;
    alert.AlertFrequency = qint16(every);
    alert.AlertInterval = unit;
    return alert;
}

void fill(AlertDb &db)
{
    // Every sample date counts from the 1st of December 2026, so addDays(12) puts the ferns on the
    // 13th, the clock's day.
    const QDate d(2026, 12, 1);
    db.saveOneTimeAlert(oneTime(d.addDays(2), QStringLiteral("09:30 AM"), QStringLiteral("Dentist"),
                                QStringLiteral("Bring the insurance card")));
    db.saveOneTimeAlert(oneTime(d.addDays(12), QStringLiteral("08:05 PM"),
                                QStringLiteral("Water the ferns"),
                                QStringLiteral("Both pots by the window")));
    db.saveOneTimeAlert(oneTime(d.addDays(17), QStringLiteral("12:30 PM"),
                                QStringLiteral("Lunch with Ada"),
                                QStringLiteral("The corner café")));
    db.saveOneTimeAlert(oneTime(d.addDays(23), QStringLiteral("06:00 PM"),
                                QStringLiteral("Collect the goose"),
                                QStringLiteral("Order number 118")));
    db.saveOneTimeAlert(oneTime(d.addDays(30), QStringLiteral("11:45 PM"),
                                QStringLiteral("Fireworks"), QStringLiteral("On the hill")));
    // Two repeating alerts, starting on the 1st and the 5th.
    db.saveRecurringAlert(recurring(d, QStringLiteral("07:00 AM"), QDate(2027, 6, 30), 1, 4,
                                    QStringLiteral("Weekly review"),
                                    QStringLiteral("Plan the week ahead")));
    db.saveRecurringAlert(recurring(d.addDays(4), QStringLiteral("08:00 PM"), QDate(2027, 3, 31), 2,
                                    3, QStringLiteral("Feed the fish"),
                                    QStringLiteral("A pinch, no more")));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A wrong argument count exits with 2 and prints nothing.
    if (argc != 3)
        return 2;
    const QString images = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The store lives in a temporary folder that is removed when dir goes out of scope at the end
    // of main.
    QTemporaryDir dir;
    AlertDb db(dir.filePath(QStringLiteral("Nudgery.mdb")));
    fill(db);
    // The clock is fixed at 09:00 on the 13th, the day the ferns are due.
    const FakeClock clock(moment(QDate(2026, 12, 13), QTime(9, 0)));
    NoBoxes boxes;
    SharedState state(db, clock, boxes);
    FakeTrayService tray;
    NoWindows opener;

    frmMonthView calendar(
        state, tray, 1, opener, [] { return true; }, images);
    calendar.load();
    calendar.show();
    // The ferns' line on the 13th, clicked open.
    DayList *day = calendar.lstDay(14);
    // The line is matched by its text as the day list shows it, in 24-hour time: 08:05 PM becomes
    // 20:05.
    const QList<QListWidgetItem *> ferns =
        day->findItems(QStringLiteral("20:05 Water the ferns"), Qt::MatchExactly);
    // If the line is not found the run fails with 1 rather than saving a calendar without the
    // frame open.
    if (ferns.isEmpty())
        return 1;
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the item's
    // centre.
    const QPoint line = day->visualItemRect(ferns.first()).center();
    QTest::mouseClick(day->viewport(), Qt::LeftButton, {}, line);
    calendar.grab().save(out.filePath(QStringLiteral("calendar.png")));

    // The manager reads the same state, so it lists the alerts fill wrote.
    frmAlertMgr manager(state, opener, {}, images);
    manager.show();
    manager.grab().save(out.filePath(QStringLiteral("manager.png")));
    return 0;
}
