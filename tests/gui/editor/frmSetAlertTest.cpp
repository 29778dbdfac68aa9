/*
 * Drives the alert editor window as a user does, against a test store and a month calendar that
 * share one state. It checks the places of the controls in twips, the contrast of the frame
 * captions, names for screen readers, the keyboard order, how a new or stored record fills the
 * window, the repeat of a held arrow, the run-mode switch, the date picker, hover pictures, the
 * title's length limit, and what Cancel and Set leave in the store and the calendar. Each test
 * opens the window with openNew or openRecurring, which fill the store's CurrentAlert before the
 * window is shown and activated.
 */
#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "gui/common/Contrast.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"
#include "gui/editor/EditorShape.h"
#include "gui/editor/HoverButton.h"
#include "gui/editor/PictureControl.h"
#include "gui/editor/ValueLabel.h"
#include "gui/editor/frmSetAlert.h"
#include "store/StoreError.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Answer = MessageBoxes::Answer;

// The image folder the window loads its pictures from; the hover tests compare against its files.
const QString sourceImages = QStringLiteral(CHIMEWELL_SOURCE_IMAGES);

// A store with the clock on 13 December 2026, the calendar on that month, and the editor
// opened as the program opens it: CurrentAlert filled first, then the window shown.
class Editor : public ::testing::Test
{
protected:
    // The calendar starts on the month of the store's clock, which the Cancel test expects to be
    // left unchanged.
    Editor() { calendar.GoToNow(); }

    // As the New button and the day-cell menu open it: a reset record on the chosen day.
    void openNew(QDate day)
    {
        CurrentAlertValues v;
        // ModifyMode 0 is what a new alert is opened with; openRecurring uses 1 with a record
        // number.
        v.ModifyMode = qint64(0);
        v.AlertDate = day;
        SetCurrentAlert(store.state.CurrentAlert, true, v);
        open();
    }
    // As the manager opens a stored recurring alert: every 15 minutes, 3/3/2027 12:30 PM
    // until 3/10/2027 05:15 PM.
    void openRecurring()
    {
        CurrentAlertValues v;
        // ModifyMode 1 with RecNo 7 opens a stored record, as the manager opens one.
        v.ModifyMode = qint64(1);
        v.MultiAlert = true;
        v.RecNo = qint64(7);
        v.AlertDate = QDate(2027, 3, 3);
        v.AlertTime = QStringLiteral("12:30 PM");
        v.AlertEndDate = QDate(2027, 3, 10);
        v.AlertEndTime = QStringLiteral("05:15 PM");
        // Frequency 15 with interval 1 shows as Every, 15 and Minutes.
        v.AlertFrequency = qint64(15);
        v.AlertInterval = qint64(1);
        v.AlertTitle = QStringLiteral("Stretch");
        v.AlertContent = QStringLiteral("Stand up, roll the shoulders.");
        SetCurrentAlert(store.state.CurrentAlert, true, v);
        open();
    }
    // Used by both open helpers after CurrentAlert has been filled.
    void open()
    {
        // After Set, the window calls the callback with the alert's date. showMonth is a member,
        // so a test can replace it before opening, as the test of a failing calendar does.
        window = std::make_unique<frmSetAlert>(store.state, images,
                                               [this](QDate anchor) { showMonth(anchor); });
        window->show();
        // The window fills itself when it becomes active, so the test waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A control that is missing records a failure with its name and returns null.
    template <typename T = QWidget> T *control(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char *valueLabel) const { return control<QLabel>(valueLabel)->text(); }
    bool visible(const char *name) const { return control(name)->isVisible(); }
    void click(const char *name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // Every value label shows its whole text, and every option button its whole caption.
    void expectNoTextCut() const
    {
        // Each value label's text is no wider than its contents rectangle.
        for (const ValueLabel *label : window->findChildren<ValueLabel *>())
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                      label->contentsRect().width())
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        for (const QRadioButton *option : window->findChildren<QRadioButton *>()) {
            // Builds the style option the radio button paints with, so the style reports the
            // rectangle its caption gets.
            QStyleOptionButton look;
            look.initFrom(option);
            look.text = option->text();
            const QRect caption =
                option->style()->subElementRect(QStyle::SE_RadioButtonContents, &look, option);
            // Size is measured with the mnemonic handled as drawn, so an ampersand adds no width.
            EXPECT_LE(option->fontMetrics().size(Qt::TextShowMnemonic, option->text()).width(),
                      caption.width())
                << option->objectName().toStdString();
            // The button ends at least 3 pixels inside its container.
            EXPECT_LE(option->geometry().right(), option->parentWidget()->width() - 3);
        }
    }

    TestStore store;
    MonthCalendar calendar{store.state};
    // A test may point this at another folder before opening the window.
    QString images = sourceImages;
    // By default the callback moves the calendar to the month of the given date.
    std::function<void(QDate)> showMonth = [this](QDate anchor) { calendar.showMonthOf(anchor); };
    std::unique_ptr<frmSetAlert> window;
};

// Clicks a day of the month that the picker shows, as a person does.
void clickDay(QCalendarWidget *picker, int day)
{
    // The picker's own table view, whose model holds the day numbers shown.
    auto *view = picker->findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel *days = view->model();
    // Clicks the first cell in reading order that shows the number.
    for (int row = 0; row < days->rowCount(); ++row)
        for (int column = 0; column < days->columnCount(); ++column) {
            const QModelIndex index = days->index(row, column);
            if (index.data().toInt() != day)
                continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
            return;
        }
    // Reached only when no cell shows the day.
    FAIL() << "no day " << day << " in the picker";
}

// The window has a fixed size, has no minimise or maximise buttons, uses the application icon and
// an 8.25 point font, and has each control in its place.
TEST_F(Editor, IsAFixedDialogWithEveryControlInItsPlace)
{
    // Sets the application icon first, so that the window's icon can be compared with it by cache
    // key.
    QApplication::setWindowIcon(QIcon(sourceImages + QStringLiteral("/tb-logo.png")));
    openNew(QDate(2027, 3, 3));
    EXPECT_EQ(window->windowTitle(), QLatin1String("Set New Alert"));
    EXPECT_EQ(window->size(), QSize(553, 282));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_EQ(window->font().pointSizeF(), 8.25);

    // Places in twips, in their containers.
    const struct {
        const char *name;
        const char *container;
        QRect twips;
    } places[] = {
        {"cmdCancel", "", {5490, 3690, 735, 465}},
        {"cmdSave", "", {6435, 3690, 735, 465}},
        {"Frame1", "", {270, 270, 7755, 3390}},
        {"Shape3", "Frame1", {4365, 180, 3255, 3120}},
        {"TitleShadow", "Frame1", {4590, 405, 2850, 330}},
        {"txtAlertTitle", "Frame1", {4545, 360, 2850, 330}},
        {"txtDetail", "Frame1", {4545, 945, 2850, 2175}},
        {"lblSetDate", "Frame6", {45, 405, 1545, 330}},
        {"Picture1", "Frame6", {1620, 360, 330, 330}},
        {"picUP", "Frame6", {2430, 135, 285, 240}},
        {"PicHrDown", "Frame6", {2025, 765, 285, 240}},
        {"lblInterval", "framFrequency", {2520, 315, 1095, 330}},
        {"picDownInterval", "framFrequency", {3690, 495, 285, 240}},
        {"Shape1", "Frame1", {135, 2520, 735, 510}},
        {"Shape2", "Frame1", {180, 2565, 735, 510}},
        {"lblRunTil", "Frame1", {180, 2520, 645, 465}},
        {"framRunsUntil", "Frame1", {945, 2295, 3390, 1005}},
        {"picHrUntilDown", "framRunsUntil", {2070, 720, 285, 240}},
        {"lblForInterval", "framRunsFor", {990, 315, 1095, 330}},
        {"lblRunTimes", "framRunTimes", {135, 315, 330, 330}},
    };
    // px converts twips to pixels.
    for (const auto &place : places) {
        const QWidget *widget = control(place.name);
        ASSERT_NE(widget, nullptr);
        // An empty container name means the window itself.
        const QWidget *container = *place.container ? control(place.container) : window.get();
        EXPECT_EQ(widget->parentWidget(), container) << place.name;
        EXPECT_EQ(widget->geometry(), px(place.twips)) << place.name;
    }

    // The picker lies out of sight until a calendar picture is clicked.
    auto *picker = control<QCalendarWidget>("Calendar1");
    // Parked at -20000 twips to the left and hidden until a calendar picture is clicked.
    EXPECT_EQ(picker->geometry(), QRect(px(-20000), px(330), px(4290), px(2895)));
    EXPECT_FALSE(picker->isVisible());

    const QFont value = control("lblOccurence")->font();
    EXPECT_TRUE(value.bold());
    EXPECT_EQ(value.pointSizeF(), 12);
    // Set is the default button, so Enter presses it, as the test of a missing title shows.
    EXPECT_TRUE(control<QPushButton>("cmdSave")->isDefault());
}

// Measured on the drawn window: each frame's caption stands out from the picture behind it
// as small text must.
TEST_F(Editor, TheFramesCaptionsCanBeRead)
{
    // Measures two frames of a new alert in the grabbed picture of the window.
    openNew(QDate(2026, 12, 20));
    const QImage drawn = window->grab().toImage();
    for (const char *name : {"Frame6", "framFrequency"}) {
        SCOPED_TRACE(name);
        auto *frame = control<QGroupBox>(name);
        // The caption starts 8 pixels in from the frame's top-left corner and is as wide and high
        // as the frame's title in bold Tahoma at 8.25 points.
        const QFontMetrics metrics(tahoma(8.25, true));
        const QRect caption(frame->mapTo(window.get(), QPoint(8, 0)),
                            QSize(metrics.horizontalAdvance(frame->title()), metrics.height()));
        // The ground is the pixel 2 above the caption's top.
        const QColor ground = drawn.pixelColor(caption.left(), caption.top() - 2);
        double best = 1;
        // The best contrast of any pixel in the caption against the ground must reach
        // textContrast.
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                best = std::max(best, contrastRatio(drawn.pixelColor(x, y), ground));
        EXPECT_GE(best, textContrast) << ground.name().toStdString();
    }
}

TEST_F(Editor, EveryControlHasANameForScreenReaders)
{
    // A recurring alert, so the run-until controls are there too.
    openRecurring();
    // A name as a screen reader gets it, through the widget's accessible interface.
    const auto nameOf = [](QObject *object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(window.get()), QLatin1String("Set New Alert"));

    auto *picker = control("Calendar1");
    QList<QWidget *> named{control("txtAlertTitle"), control("txtDetail"), picker,
                           picker->findChild<QWidget *>("qt_calendar_prevmonth"),
                           picker->findChild<QWidget *>("qt_calendar_nextmonth")};
    // Every button except the picker's own, whose two month buttons are added above by their
    // object names.
    for (auto *button : window->findChildren<QAbstractButton *>())
        if (!picker->isAncestorOf(button))
            named << button;
    QStringList names;
    for (QWidget *widget : named) {
        const QString name = nameOf(widget);
        // No control may go without a name, even one of blanks.
        EXPECT_FALSE(name.trimmed().isEmpty()) << widget->objectName().toStdString();
        names << name;
    }
    // Each of these names must be among those collected.
    for (const char *expected : {"Title",
                                 "Alert text",
                                 "Pick start date",
                                 "Pick end date",
                                 "Hour up",
                                 "Minute down",
                                 "Frequency up",
                                 "Every down",
                                 "Unit up",
                                 "End hour up",
                                 "End minute down",
                                 "For up",
                                 "For unit down",
                                 "Runs up",
                                 "AM",
                                 "PM",
                                 "End AM",
                                 "End PM",
                                 "Set",
                                 "Cancel",
                                 "Date picker",
                                 "Previous month"})
        EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;
    // picUP is the minute's up arrow.
    EXPECT_EQ(nameOf(control("picUP")), QLatin1String("Minute up"));

    // A value label keeps its text as its name and says what it shows.
    for (ValueLabel *label : window->findChildren<ValueLabel *>()) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(face->text(QAccessible::Name), label->text());
        EXPECT_FALSE(face->text(QAccessible::Description).isEmpty());
    }
    QAccessibleInterface *every = QAccessible::queryAccessibleInterface(control("lblEvery"));
    EXPECT_EQ(every->text(QAccessible::Description), QLatin1String("Every"));
    EXPECT_EQ(every->text(QAccessible::Name), QLatin1String("15"));
}

// Without a mouse: Tab visits every control of the window in reading order, Space works
// each arrow, picture and switch as the mouse does, and a click leaves the focus where it is.
TEST_F(Editor, TheKeyboardReachesAndWorksEveryControl)
{
    // Changing Once to Every makes the frequency's controls live so that they join the Tab order.
    // The click leaves the focus in the title box.
    openNew(QDate(2027, 3, 3));
    click("picUpFreq"); // Every: all of the frequency's controls are live
    EXPECT_TRUE(control("txtAlertTitle")->hasFocus());
    const auto focusName = [] {
        return QAccessible::queryAccessibleInterface(QApplication::focusWidget())
            ->text(QAccessible::Name);
    };
    QStringList visited;
    // Stops when the focus is back on the title, or after 60 steps if it never returns there.
    do {
        visited << focusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (!control("txtAlertTitle")->hasFocus() && visited.size() < 60);
    // Only the checked option of each AM/PM pair takes a Tab stop. The run-mode switch is named by
    // its caption with its leading blank.
    EXPECT_EQ(visited, QStringList({"Title",
                                    "Alert text",
                                    "Pick start date",
                                    "Hour up",
                                    "Hour down",
                                    "Minute up",
                                    "Minute down",
                                    "AM",
                                    "Frequency up",
                                    "Frequency down",
                                    "Every up",
                                    "Every down",
                                    "Unit up",
                                    "Unit down",
                                    " Run Until",
                                    "Pick end date",
                                    "End hour up",
                                    "End hour down",
                                    "End minute up",
                                    "End minute down",
                                    "End AM",
                                    "Cancel",
                                    "Set"}));

    // Gives focus as Tab does and then presses Space.
    const auto space = [this](const char *name) {
        QWidget *widget = control(name);
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Space);
    };
    space("picUP");
    // 08:00 goes to 08:01, and Hour down then gives 07:01.
    EXPECT_EQ(text("lblTime"), QLatin1String("08:01"));
    space("PicHrDown");
    EXPECT_EQ(text("lblTime"), QLatin1String("07:01"));
    space("picUpEvery");
    // Every 01 goes to 02, then the unit steps up to Hours.
    EXPECT_EQ(text("lblEvery"), QLatin1String("02"));
    space("picUpInterval");
    EXPECT_EQ(text("lblInterval"), QLatin1String("Hours"));
    space("lblRunTil");
    // The switch steps from Run Until to Run For and shows its frame.
    EXPECT_TRUE(visible("framRunsFor"));
    space("picUpFor");
    EXPECT_EQ(text("lblFor"), QLatin1String("02"));
    space("picDownFreq");
    // Frequency down returns to Once.
    EXPECT_EQ(text("lblOccurence"), QLatin1String("Once"));

    // Held down, Space repeats as the held mouse button does.
    auto *up = control<PictureControl>("picUP");
    up->setFocus(Qt::TabFocusReason);
    // The press steps once, and the repeats that follow take the minute from 01 to at least 04 by
    // 550 milliseconds.
    QTest::keyPress(up, Qt::Key_Space);
    QTest::qWait(550);
    QTest::keyRelease(up, Qt::Key_Space);
    EXPECT_GE(text("lblTime").mid(3).toInt(), 4);
    // The repeat stops when Space is released.
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive());

    // The picker opens from the keyboard and picks with Enter.
    space("Picture1");
    auto *picker = control<QCalendarWidget>("Calendar1");
    ASSERT_TRUE(picker->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(text("lblSetDate"), QLatin1String("3/5/2027"));

    // The mouse leaves the focus in the text box the user types in.
    control("txtDetail")->setFocus();
    click("picUP");
    click("Picture1");
    EXPECT_TRUE(picker->hasFocus()); // the keys can pick too
    clickDay(picker, 9);
    click("picDown");
    // After the picker closes, the focus goes to the title box, and the arrow click that follows
    // leaves it there.
    EXPECT_TRUE(control("txtAlertTitle")->hasFocus());
}

TEST_F(Editor, FillsANewAlertOnItsFirstActivationOnly)
{
    // A new alert opens at 08:00 AM, Once, with Every 01 and Minute greyed out, the hatched Once
    // look, no run frames and an empty title.
    openNew(QDate(2027, 1, 31));
    EXPECT_EQ(text("lblSetDate"), QLatin1String("1/31/2027"));
    EXPECT_EQ(text("lblTime"), QLatin1String("08:00"));
    EXPECT_TRUE(control<QRadioButton>("optAMPM(0)")->isChecked());
    EXPECT_EQ(text("lblOccurence"), QLatin1String("Once"));
    EXPECT_EQ(text("lblEvery"), QLatin1String("01"));
    EXPECT_FALSE(control("lblEvery")->isEnabled());
    EXPECT_EQ(text("lblInterval"), QLatin1String("Minute"));
    EXPECT_FALSE(control("picUpInterval")->isEnabled());
    EXPECT_EQ(control<QAbstractButton>("lblRunTil")->text(), QLatin1String(" Run Until"));
    EXPECT_EQ(control<EditorShape>("Shape1")->fillPattern(), Qt::FDiagPattern); // Once look
    for (const char *frame : {"framRunsUntil", "framRunsFor", "framRunTimes"})
        EXPECT_FALSE(visible(frame)) << frame;
    EXPECT_TRUE(control<QLineEdit>("txtAlertTitle")->text().isEmpty());
    expectNoTextCut();

    // Another window takes the focus and gives it back: what the user typed stays, and a
    // CurrentAlert replaced meanwhile is not read.
    QTest::keyClicks(control("txtAlertTitle"), QStringLiteral("Dentist"));
    store.state.CurrentAlert.AlertDate = QDate(2027, 5, 5);
    // Another window takes the activation, and activateWindow gives it back.
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(control<QLineEdit>("txtAlertTitle")->text(), QLatin1String("Dentist"));
    EXPECT_EQ(text("lblSetDate"), QLatin1String("1/31/2027"));
}

TEST_F(Editor, FillsARecurringAlertAsEveryRunUntilItsEnd)
{
    // The stored 12:30 PM shows as 12:30 with the second option, PM, checked, and its end as 05:15
    // PM in the Run Until frame.
    openRecurring();
    EXPECT_EQ(control<QLineEdit>("txtAlertTitle")->text(), QLatin1String("Stretch"));
    EXPECT_EQ(control<QPlainTextEdit>("txtDetail")->toPlainText(),
              QLatin1String("Stand up, roll the shoulders."));
    EXPECT_EQ(text("lblSetDate"), QLatin1String("3/3/2027"));
    EXPECT_EQ(text("lblTime"), QLatin1String("12:30"));
    EXPECT_TRUE(control<QRadioButton>("optAMPM(1)")->isChecked());
    EXPECT_EQ(text("lblOccurence"), QLatin1String("Every"));
    EXPECT_EQ(text("lblEvery"), QLatin1String("15"));
    EXPECT_EQ(text("lblInterval"), QLatin1String("Minutes"));
    EXPECT_TRUE(control("lblEvery")->isEnabled());
    EXPECT_TRUE(control("picDownInterval")->isEnabled());
    EXPECT_EQ(control<QAbstractButton>("lblRunTil")->text(), QLatin1String(" Run Until"));
    // A recurring alert's switch is solid white instead of the Once hatch.
    EXPECT_EQ(control<EditorShape>("Shape1")->fillColour(), QColor(Qt::white));
    EXPECT_EQ(control<EditorShape>("Shape1")->fillPattern(), Qt::SolidPattern);
    EXPECT_TRUE(visible("framRunsUntil"));
    EXPECT_FALSE(visible("framRunsFor"));
    EXPECT_EQ(text("lblEndDate"), QLatin1String("3/10/2027"));
    EXPECT_EQ(text("lblTimeUntil"), QLatin1String("05:15"));
    EXPECT_TRUE(control<QRadioButton>("optAMPMUntil(1)")->isChecked());
    expectNoTextCut();
}

// The press steps once, and then Timer1 steps every 100 milliseconds until the release.
TEST_F(Editor, HoldingMinuteUpStepsAtThePressThenEvery100Ms)
{
    openNew(QDate(2027, 3, 3));
    auto *up = control<PictureControl>("picUP");
    auto *timer1 = control<QTimer>("Timer1");
    const auto minute = [this] { return text("lblTime").mid(3).toInt(); };

    QTest::mousePress(up, Qt::LeftButton);
    QElapsedTimer held;
    held.start();
    EXPECT_EQ(text("lblTime"), QLatin1String("08:01")); // one step at the press
    EXPECT_TRUE(up->borderShown());
    EXPECT_TRUE(timer1->isActive());
    EXPECT_EQ(timer1->interval(), 100);
    QTest::qWait(1000);
    QTest::mouseRelease(up, Qt::LeftButton);
    // Takes away the step made at the press, so the result counts timer ticks.
    const qint64 steps = minute() - 1;
    // A tick is never early; on a busy machine one may come late.
    EXPECT_LE(steps, held.elapsed() / 100);
    EXPECT_GE(steps, held.elapsed() / 100 - 3);

    EXPECT_FALSE(up->borderShown());
    EXPECT_FALSE(timer1->isActive());
    // After the release the time stays as it is, and the AM option stays checked.
    const QString released = text("lblTime");
    QTest::qWait(300);
    EXPECT_EQ(text("lblTime"), released);
    EXPECT_TRUE(control<QRadioButton>("optAMPM(0)")->isChecked());
}

// A press moves the switch's face from 135,2520 twips to 180,2565, gives it a 4 pixel border and
// moves the label with it. The release puts it back.
TEST_F(Editor, RunModeSwitchGoesDownAndUpAndCyclesTheRunModes)
{
    openNew(QDate(2027, 3, 3));
    auto *face = control<EditorShape>("Shape1");
    auto *label = control<QAbstractButton>("lblRunTil");

    // In the Once look the switch goes down and up and says why the mode stays.
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_EQ(face->pos(), px(QRect(180, 2565, 0, 0)).topLeft());
    EXPECT_EQ(face->border().width(), 4);
    EXPECT_EQ(label->pos(), px(QRect(225, 2565, 0, 0)).topLeft());
    // In the Once look the release shows a box saying the mode stays, and the caption is
    // unchanged.
    store.boxes.expect(QStringLiteral("Alert runs only Once"));
    QTest::mouseRelease(label, Qt::LeftButton);
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_EQ(store.boxes.shown[0].text, QLatin1String("This is a Once (one time) only Alert"));
    EXPECT_EQ(face->pos(), px(QRect(135, 2520, 0, 0)).topLeft());
    EXPECT_EQ(face->border().style(), Qt::NoPen);
    EXPECT_EQ(label->pos(), px(QRect(180, 2520, 0, 0)).topLeft());
    EXPECT_EQ(label->text(), QLatin1String(" Run Until"));

    // Recurring, each click moves to the next mode and shows its frame.
    click("picDownFreq");
    EXPECT_EQ(text("lblOccurence"), QLatin1String("Hourly"));
    EXPECT_TRUE(visible("framRunsUntil"));
    const struct {
        const char *caption;
        const char *frame;
    } modes[] = {
        {" Run For", "framRunsFor"}, {" Run", "framRunTimes"}, {" Run Until", "framRunsUntil"}};
    for (const auto &mode : modes) {
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(label->text(), QLatin1String(mode.caption));
        for (const char *frame : {"framRunsUntil", "framRunsFor", "framRunTimes"})
            EXPECT_EQ(visible(frame), qstrcmp(frame, mode.frame) == 0) << mode.caption;
    }
    // No box comes from the recurring clicks; the one box is from the Once press.
    EXPECT_EQ(store.boxes.shown.size(), 1);
}

// Picture2 then Picture1: the picture clicked last decides that the start date is written.
TEST_F(Editor, PickerWritesItsDateWhereTheLastClickedPictureSays)
{
    openNew(QDate(2027, 1, 31));
    auto *picker = control<QCalendarWidget>("Calendar1");
    click("Picture2");
    click("Picture1");
    EXPECT_TRUE(picker->isVisible());
    // The picker opens at 190,360 twips.
    EXPECT_EQ(picker->pos(), QPoint(px(190), px(360)));
    // The day after the new alert's date, which here falls in the next month.
    EXPECT_EQ(picker->selectedDate(), QDate(2027, 2, 1)); // the day after a new alert's
    clickDay(picker, 15);
    EXPECT_EQ(text("lblSetDate"), QLatin1String("2/15/2027"));
    EXPECT_EQ(text("lblEndDate"), QString());
    EXPECT_FALSE(picker->isVisible());
    // After a pick the picker is parked out of sight again.
    EXPECT_EQ(picker->x(), px(-20000));
    EXPECT_TRUE(control("txtAlertTitle")->hasFocus()); // not a button out of sight of it

    // The picker keeps its date; the end date's pick leaves the start alone.
    click("picDownFreq");
    click("Picture2");
    EXPECT_EQ(picker->selectedDate(), QDate(2027, 2, 15));
    clickDay(picker, 20);
    EXPECT_EQ(text("lblEndDate"), QLatin1String("2/20/2027"));
    EXPECT_EQ(text("lblSetDate"), QLatin1String("2/15/2027"));
}

// Escape in the open picker puts the picker away, not the editor with what was typed in it.
// The open picker is set off by a border, and nothing of the form shows below its edge as
// if it were part of it: the run-mode switch and frame wait until a date is picked.
TEST_F(Editor, ThePickerStandsApartFromTheFormUnderIt)
{
    // A recurring alert, so the run-mode switch and its frame show below where the picker opens.
    openRecurring();
    const char *const underIt[] = {"framRunsUntil", "Shape1", "Shape2", "lblRunTil"};
    for (const char *name : underIt)
        ASSERT_TRUE(visible(name)) << name;
    click("Picture2");
    auto *picker = control<QCalendarWidget>("Calendar1");
    ASSERT_TRUE(picker->isVisible());
    for (const char *name : underIt)
        EXPECT_FALSE(visible(name)) << name;
    const QImage look = picker->grab().toImage();
    // The picker's border is drawn in the palette's Shadow colour, checked at the middle of its
    // left edge and of its bottom edge.
    const QRgb border = picker->palette().color(QPalette::Shadow).rgb();
    EXPECT_EQ(look.pixel(0, look.height() / 2), border);
    EXPECT_EQ(look.pixel(look.width() / 2, look.height() - 1), border);

    // Picking a date hides the picker and brings the controls under it back.
    clickDay(picker, 12);
    EXPECT_FALSE(picker->isVisible());
    for (const char *name : underIt)
        EXPECT_TRUE(visible(name)) << name;
}

// The first Escape puts the picker away without picking the day Right moved to; the second rejects
// the editor and stores nothing.
TEST_F(Editor, EscapeClosesThePickerFirstThenTheEditor)
{
    openNew(QDate(2027, 1, 31));
    QTest::keyClicks(control("txtAlertTitle"), QStringLiteral("Dentist"));
    auto *picker = control<QCalendarWidget>("Calendar1");
    click("Picture1");
    ASSERT_TRUE(picker->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->x(), px(-20000));
    EXPECT_EQ(text("lblSetDate"), QLatin1String("1/31/2027")); // nothing picked
    EXPECT_EQ(control<QLineEdit>("txtAlertTitle")->text(), QLatin1String("Dentist"));
    // The focus goes back to the title box.
    EXPECT_TRUE(control("txtAlertTitle")->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
}

// The buttons show their hover pictures while the pointer is over them, and their tags follow. A
// tag is empty until the pointer first arrives.
TEST_F(Editor, HoverPicturesFollowThePointer)
{
    openNew(QDate(2027, 3, 3));
    auto *set = control<HoverButton>("cmdSave");
    auto *cancel = control<HoverButton>("cmdCancel");
    const auto picture = [](const char *file) {
        return QImage(sourceImages + QLatin1Char('/') + QLatin1String(file));
    };
    EXPECT_EQ(set->tag(), QString()); // the normal picture, no tag yet
    EXPECT_EQ(set->picture().toImage(), picture("btnset.gif"));

    QTest::mouseMove(set);
    EXPECT_EQ(set->tag(), QLatin1String("sethover"));
    EXPECT_EQ(set->picture().toImage(), picture("btnsetHover.Gif"));
    // 5,270 lies on the window's own background, clear of both buttons.
    QTest::mouseMove(window.get(), QPoint(5, 270)); // the window's own background
    EXPECT_EQ(set->tag(), QLatin1String("set"));
    EXPECT_EQ(set->picture().toImage(), picture("btnset.gif"));

    // From Cancel straight up into Frame1.
    QTest::mouseMove(cancel);
    EXPECT_EQ(cancel->tag(), QLatin1String("cancelhover"));
    EXPECT_EQ(cancel->picture().toImage(), picture("btnCancelHover.Gif"));
    // 3630 twips lies inside Frame1, which ends at 270 + 3390 = 3660, just above Cancel at 3690.
    QTest::mouseMove(window.get(), QPoint(cancel->geometry().center().x(), px(3630)));
    EXPECT_EQ(cancel->tag(), QLatin1String("cancel"));
    EXPECT_EQ(cancel->picture().toImage(), picture("btncancel.gif"));

    // A press always brings back the normal picture.
    QTest::mouseMove(cancel);
    // A press brings back the normal picture even with the pointer still over the button.
    QTest::mousePress(cancel, Qt::LeftButton);
    EXPECT_EQ(cancel->tag(), QLatin1String("cancel"));
    EXPECT_EQ(cancel->picture().toImage(), picture("btncancel.gif"));
}

TEST_F(Editor, AMissingHoverPictureKeepsThePictureShown)
{
    // Only the normal pictures are copied, so neither hover picture can be found.
    QTemporaryDir only;
    for (const char *file : {"btnset.gif", "btncancel.gif"})
        ASSERT_TRUE(QFile::copy(sourceImages + QLatin1Char('/') + QLatin1String(file),
                                only.filePath(QLatin1String(file))));
    images = only.path();
    openNew(QDate(2027, 3, 3));
    auto *set = control<HoverButton>("cmdSave");
    const QImage normal = set->picture().toImage();
    ASSERT_FALSE(normal.isNull());
    QTest::mouseMove(set);
    // The tag still changes to the hover tag while the normal picture stays.
    EXPECT_EQ(set->tag(), QLatin1String("sethover"));
    EXPECT_EQ(set->picture().toImage(), normal);
}

TEST_F(Editor, FocusShadowsTurnBlueWhileTheirBoxHasTheFocus)
{
    // The title box has the focus at first, so its shadow is blue (0, 0, 255) and the other shadow
    // has the palette's Dark colour.
    openNew(QDate(2027, 3, 3));
    auto *titleShadow = control<EditorShape>("TitleShadow");
    auto *contentShadow = control<EditorShape>("ContentShadow");
    const QColor blue(0, 0, 255);
    const QColor shadow = window->palette().color(QPalette::Dark);
    EXPECT_TRUE(control("txtAlertTitle")->hasFocus());
    EXPECT_EQ(titleShadow->fillColour(), blue);
    EXPECT_EQ(contentShadow->fillColour(), shadow);

    // A click in the text box moves the blue to its shadow.
    QTest::mouseClick(control<QPlainTextEdit>("txtDetail")->viewport(), Qt::LeftButton);
    EXPECT_EQ(titleShadow->fillColour(), shadow);
    EXPECT_EQ(contentShadow->fillColour(), blue);
    // Each shadow lies 45 twips right of and below its box, as large as the box.
    EXPECT_EQ(contentShadow->geometry(),
              control("txtDetail")->geometry().translated(px(45), px(45)));
}

// Characters as a reader counts them: a flag, an emoji, a letter with a combining accent.
TEST_F(Editor, TitleTakesAtMost50Characters)
{
    // Sixty typed letters leave 50, and the model's title matches the box.
    openNew(QDate(2027, 3, 3));
    auto *title = control<QLineEdit>("txtAlertTitle");
    QTest::keyClicks(title, QString(60, QLatin1Char('x')));
    EXPECT_EQ(title->text(), QString(50, QLatin1Char('x')));
    EXPECT_EQ(window->model().title(), title->text());

    // Each is one character to a reader but more than one UTF-16 unit, so the limit counts
    // characters as a reader does and not code units.
    const QString characters[] = {QStringLiteral("\U0001F1EB\U0001F1F7"),
                                  QStringLiteral("\U0001F514"), QStringLiteral("e\u0301")};
    for (const QString &one : characters) {
        title->clear();
        title->insert(one.repeated(49)); // as a paste
        title->insert(QStringLiteral("z"));
        // With 49 characters and a letter, the title is at its limit of 50.
        EXPECT_EQ(title->text(), one.repeated(49) + QLatin1Char('z'));
        title->insert(one);
        QTest::keyClicks(title, QStringLiteral("y"));
        // At the limit, a pasted character and a typed one both leave the text unchanged, and no
        // part of a character is added.
        EXPECT_EQ(title->text(), one.repeated(49) + QLatin1Char('z'));
        title->clear();
        title->insert(one.repeated(51));
        // Fifty-one pasted characters are cut to 50 whole ones, in the box and in the model.
        EXPECT_EQ(title->text(), one.repeated(50));
        EXPECT_EQ(window->model().title(), one.repeated(50));
    }
}

// Cancel closes the editor with nothing stored, no message box and the calendar left on its month.
TEST_F(Editor, CancelClosesAndStoresNothing)
{
    openNew(QDate(2027, 3, 3));
    QTest::keyClicks(control("txtAlertTitle"), QStringLiteral("Dentist"));
    click("cmdCancel");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    EXPECT_TRUE(store.boxes.shown.isEmpty());
    EXPECT_EQ(store.state.DisplayedMonth.Month, 12);
}

// Set stores the alert, says so in a box, closes the editor and moves the calendar to the alert's
// month.
TEST_F(Editor, SetStoresTheAlertClosesAndShowsItsMonth)
{
    openNew(QDate(2027, 7, 1));
    QTest::keyClicks(control("txtAlertTitle"), QStringLiteral("Dentist"));
    QTest::keyClicks(control<QPlainTextEdit>("txtDetail")->viewport(),
                     QStringLiteral("Bring the card"));
    // Hour up takes the new alert's 08:00 AM to the 09:00 AM that is stored.
    click("picHrUp");
    store.boxes.expect(QStringLiteral("Alert Saved"));
    click("cmdSave");
    EXPECT_EQ(store.boxes.shown.value(0).text, QLatin1String("Alert Dentist has been set"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);

    const auto rows = store.db->allOneTimeAlerts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(rows[0].AlertContent, QLatin1String("Bring the card"));
    EXPECT_EQ(rows[0].AlertDate, QDate(2027, 7, 1));
    EXPECT_EQ(rows[0].AlertTime, QLatin1String("09:00 AM"));

    // The calendar moved to July 2027, with that month's holidays and the new alert.
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2027, 7, 1));
    EXPECT_EQ(calendar.model().caption, QLatin1String("July 2027"));
    QList<QDate> holidays;
    for (const clsNowHolidays &h : calendar.holidays().NowHolidays())
        holidays << h.HolidayDate;
    EXPECT_TRUE(holidays.contains(QDate(2027, 7, 4)));
    // The month's list names the alert by its date, its time and its title.
    EXPECT_TRUE(store.state.MonthAlerts.contains(QStringLiteral("7/1/2027 09:00 AM Dentist")));
}

// Enter in the title box presses Set. With no title, Set shows a box and the editor stays open
// with its date unchanged.
TEST_F(Editor, EnterPressesSetAndARefusalLeavesTheEditorOpen)
{
    openNew(QDate(2027, 3, 3));
    store.boxes.expect(QStringLiteral("No Title Specified"));
    QTest::keyClick(control("txtAlertTitle"), Qt::Key_Return);
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text("lblSetDate"), QLatin1String("3/3/2027"));
}

// A showMonth that throws still lets the save go through: a second box reports the error's
// message, and the editor closes.
TEST_F(Editor, ACalendarThatCannotShowTheMonthIsToldAndTheEditorStillCloses)
{
    // Replaces the callback before the window is made, so the window is given the one that throws.
    showMonth = [](QDate) { throw StoreError("The store file went away."); };
    openNew(QDate(2027, 3, 3));
    QTest::keyClicks(control("txtAlertTitle"), QStringLiteral("Dentist"));
    store.boxes.expect(QStringLiteral("Alert Saved"));
    store.boxes.expect(QStringLiteral("Calendar Not Refilled"));
    click("cmdSave");
    ASSERT_EQ(store.boxes.shown.size(), 2);
    EXPECT_TRUE(store.boxes.shown[1].text.endsWith(QLatin1String("The store file went away.")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);
}

} // namespace
