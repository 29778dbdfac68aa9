/*
 * Drives AlertEditorModel through its arrow, run-switch, picker and fill calls, then checks the
 * captions, counts, times and flags it reports. Most tests build an Editor, which owns the fake
 * message boxes the model raises its notices through and fills the model once for a new alert. The
 * helpers click() and clickRunSwitch() pair each press with its release, as a mouse click does. A
 * held arrow is stepped by calling timerTick() between press and release, at the interval
 * pressArrow returns. Boxes the model raises are kept in boxes.shown and checked by title, text,
 * icon and buttons.
 */
#include "support/FakeMessageBoxes.h"

#include "editor/AlertEditorModel.h"
#include "editor/EditorChoices.h"
#include "store/AlertRecord.h"

#include <gtest/gtest.h>

namespace {

using Arrow = AlertEditorModel::Arrow;

// An editor filled for a new alert on 31 January 2027.
struct Editor {
    // Declared before model, so it is built first; the model is constructed from it and raises
    // every notice through it, which is where the tests read them back.
    FakeMessageBoxes boxes;
    AlertEditorModel model{boxes};

    // Only the date is set on the record; the rest of what the tests read back (08:00, Once, Run
    // Until, counts of 01) is what fill gives a record with nothing else set.
    Editor()
    {
        AlertRecord current;
        current.AlertDate = QDate(2027, 1, 31);
        model.fill(current);
    }
    // A press steps once and the release stops the step, with no tick between, so each pass moves
    // exactly one step; a times of 0 does nothing.
    void click(Arrow arrow, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            model.pressArrow(arrow);
            model.releaseArrow(arrow);
        }
    }
    // In the recurring look each full click moves the run mode one step along Until, For, Times
    // and back to Until; in the Once look it only raises a notice.
    void clickRunSwitch()
    {
        model.pressRunSwitch();
        model.releaseRunSwitch();
    }
};

TEST(AlertEditorModel, TimeArrowsGoRoundATwelveHourDialAndLeaveTheHalfOfTheDay)
{
    // from is set as both the start and the end time; to is what the moved time must read after
    // one press, while the other time must still read from.
    struct Case {
        Arrow arrow;
        const char *from;
        const char *to;
        // The repeat interval pressArrow must return for this arrow: 100 for the minute arrows,
        // 300 for the hour arrows.
        int repeatMs;
    };
    // The cases cross both edges of the twelve-hour dial: 12:59 up goes to 01:00, hour 12 up goes
    // to 01, and 12:xx down goes to 11:xx, never to 00 or 13.
    const Case cases[] = {
        {Arrow::picUP, "12:59", "01:00", 100},
        {Arrow::picDown, "01:00", "12:59", 100},
        {Arrow::picDown, "12:00", "11:59", 100},
        {Arrow::picHrUp, "11:30", "12:30", 300},
        {Arrow::picHrUp, "12:30", "01:30", 300},
        {Arrow::PicHrDown, "12:30", "11:30", 300},
        {Arrow::picUntilUp, "12:59", "01:00", 100},
        {Arrow::picUntilDown, "01:00", "12:59", 100},
        {Arrow::picHrUntilUp, "11:30", "12:30", 300},
        {Arrow::picHrUntilDown, "01:15", "12:15", 300},
    };
    for (const Case &c : cases) {
        Editor e;
        // Relies on the Arrow enum listing the end-time arrows after every start-time arrow, so
        // one comparison tells which of the two times the case moves.
        const bool end = c.arrow >= Arrow::picUntilUp;
        SCOPED_TRACE(std::string(c.from) + (end ? " end" : " start"));
        e.model.setStartTime(QString::fromLatin1(c.from));
        e.model.setEndTime(QString::fromLatin1(c.from));
        // End is put in the afternoon and start left in the morning, so the checks below show that
        // crossing 11 to 12 or 12 to 1 never flips either half of the day.
        e.model.setEndPm(true);

        // The border is on only while the arrow is held: pressArrow sets it and releaseArrow
        // clears it.
        EXPECT_EQ(e.model.pressArrow(c.arrow), c.repeatMs);
        EXPECT_TRUE(e.model.hasBorder(c.arrow));
        e.model.releaseArrow(c.arrow);
        EXPECT_FALSE(e.model.hasBorder(c.arrow));

        EXPECT_EQ(e.model.startTime(), QLatin1String(end ? c.from : c.to));
        EXPECT_EQ(e.model.endTime(), QLatin1String(end ? c.to : c.from));
        EXPECT_FALSE(e.model.startPm());
        EXPECT_TRUE(e.model.endPm());
    }
}

TEST(AlertEditorModel, AHeldArrowStepsAtThePressAndAtEveryTickUntilReleased)
{
    Editor e;
    // One step at the press plus one per tick: from 08:00, the press and 9 ticks make 10
    // one-minute steps, so 08:10.
    EXPECT_EQ(e.model.pressArrow(Arrow::picUP), 100);
    for (int tick = 0; tick < 9; ++tick)
        e.model.timerTick();
    EXPECT_EQ(e.model.startTime(), QLatin1String("08:10"));
    e.model.releaseArrow(Arrow::picUP);
    e.model.timerTick(); // a tick that comes after the release finds no held arrow
    EXPECT_EQ(e.model.startTime(), QLatin1String("08:10"));

    // The run-times arrows repeat every 200 ms. The press and one tick are two steps down from 01:
    // 01 wraps to 99, then 98.
    EXPECT_EQ(e.model.pressArrow(Arrow::picDownRunTimes), 200);
    e.model.timerTick();
    e.model.releaseArrow(Arrow::picDownRunTimes);
    EXPECT_EQ(e.model.runTimesText(), QLatin1String("98"));

    // With two borders shown, the first pair in the search order is stepped.
    e.model.pressArrow(Arrow::picUpRunTimes);
    // Both pairs are now held: the press of picUpRunTimes took 98 to 99 and the press of picHrUp
    // took 08:10 to 09:10. The tick steps only the hour pair, to 10:10, so the hour arrows come
    // first in the search order.
    e.model.pressArrow(Arrow::picHrUp);
    e.model.timerTick();
    EXPECT_EQ(e.model.startTime(), QLatin1String("10:10"));
    EXPECT_EQ(e.model.runTimesText(), QLatin1String("99"));
}

TEST(AlertEditorModel, CountsWrapAndTheirUnitTurnsPluralAtTwoAndNinetyNine)
{
    struct Case {
        const char *name;
        Arrow arrow;
        // How many clicks of the case's arrow are made after switching to Every; count is the
        // expected two-digit text afterwards.
        int clicks;
        const char *count;
        const char *unit; // the unit beside the count, or nullptr for the number of runs
    };
    // Every count runs 01 to 99 and wraps at both ends, so 99 up-clicks from 01 go all the way
    // round to 01 again. The unit reads singular only at 01: 02, 03, 98 and 99 all read Minutes.
    const Case cases[] = {
        {"every up", Arrow::picUpEvery, 1, "02", "Minutes"},
        {"every three", Arrow::picUpEvery, 2, "03", "Minutes"},
        {"every 99 to 01", Arrow::picUpEvery, 99, "01", "Minute"},
        {"every 01 to 99", Arrow::picDownEvery, 1, "99", "Minutes"},
        {"every back to 98", Arrow::picDownEvery, 2, "98", "Minutes"},
        {"for up", Arrow::picUpFor, 1, "02", "Minutes"},
        {"for 99 to 01", Arrow::picUpFor, 99, "01", "Minute"},
        {"for 01 to 99", Arrow::picDownFor, 1, "99", "Minutes"},
        {"runs 01 to 99", Arrow::picDownRunTimes, 1, "99", nullptr},
        {"runs 99 to 01", Arrow::picUpRunTimes, 99, "01", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        // The first up-click from Once lands on Every, which enables the every count; the for and
        // run-times counts are stepped in the same look.
        e.click(Arrow::picUpFreq); // Every
        e.click(c.arrow, c.clicks);
        const bool every = c.arrow == Arrow::picUpEvery || c.arrow == Arrow::picDownEvery;
        const bool forCount = c.arrow == Arrow::picUpFor || c.arrow == Arrow::picDownFor;
        // Picks the count the case's arrow moves; an arrow that is neither an every nor a for
        // arrow is one of the run-times arrows.
        const QString count = every      ? e.model.everyText()
                              : forCount ? e.model.forText()
                                         : e.model.runTimesText();
        EXPECT_EQ(count, QLatin1String(c.count));
        if (c.unit) {
            EXPECT_EQ(every ? e.model.everyUnitCaption() : e.model.forUnitCaption(),
                      QLatin1String(c.unit));
        }
        // The other unit is left alone.
        EXPECT_EQ(every ? e.model.forUnitCaption() : e.model.everyUnitCaption(),
                  QLatin1String("Minute"));
    }
}

TEST(AlertEditorModel, TheFrequencyCyclesBothWaysAndDecidesWhatIsLive)
{
    const struct {
        Arrow arrow;
        // What each successive click shows; seven clicks in either direction go round all seven
        // frequencies and back to Once.
        const char *captions[7];
    } ways[] = {
        {Arrow::picDownFreq, {"Hourly", "Daily", "Weekly", "Monthly", "Yearly", "Every", "Once"}},
        {Arrow::picUpFreq, {"Every", "Yearly", "Monthly", "Weekly", "Daily", "Hourly", "Once"}},
    };
    for (const auto &[arrow, captions] : ways) {
        Editor e;
        for (const char *caption : captions) {
            e.click(arrow);
            SCOPED_TRACE(caption);
            // The checks tie code 7 to the Every look, where the every count is enabled, and code
            // 1 to Once, the only frequency with no run frame and no recurring look.
            const int code = e.model.frequencyCode();
            EXPECT_EQ(e.model.frequencyCaption(), QLatin1String(caption));
            EXPECT_EQ(e.model.everyEnabled(), code == 7);
            EXPECT_EQ(e.model.recurringLook(), code != 1);
            EXPECT_EQ(e.model.shownRunFrame().has_value(), code != 1);
            // Already cleared, because click() releases the arrow after pressing it.
            EXPECT_FALSE(e.model.hasBorder(arrow));
            // Frequencies 2 to 6 raise the for unit to their own unit.
            if (code >= 2 && code <= 6) {
                // GE, not EQ: a for unit that is already coarser than the new frequency's own unit
                // is kept where it is.
                EXPECT_GE(e.model.forUnitCode(), code);
            }
        }
    }
}

TEST(AlertEditorModel, LeavingEveryResetsTheCountButNotTheUnitsCaption)
{
    Editor e;
    e.click(Arrow::picUpFreq);
    e.click(Arrow::picUpEvery, 2);
    EXPECT_EQ(e.model.everyText(), QLatin1String("03"));
    // Once is one click down from Every, so this leaves Every in a single step.
    e.click(Arrow::picDownFreq); // back to Once
    EXPECT_EQ(e.model.everyText(), QLatin1String("01"));
    // The caption keeps its plural from the count of 03 even though the count itself went back to
    // 01.
    EXPECT_EQ(e.model.everyUnitCaption(), QLatin1String("Minutes"));
    EXPECT_FALSE(e.model.everyEnabled());
}

TEST(AlertEditorModel, OnceToHourlyRaisesTheForUnitToHour)
{
    // With no for-clicks the for count is 01 and the raised unit reads Hour; with one click the
    // count is 02 and it reads Hours, so the caption follows the count already set.
    for (int forClicks : {0, 1}) {
        Editor e;
        e.click(Arrow::picUpFor, forClicks);
        e.click(Arrow::picDownFreq);
        EXPECT_EQ(e.model.frequencyCaption(), QLatin1String("Hourly"));
        EXPECT_EQ(e.model.forUnitCode(), 2);
        EXPECT_EQ(e.model.forUnitCaption(), QLatin1String(forClicks ? "Hours" : "Hour"));
    }
}

TEST(AlertEditorModel, TheForUnitNeverFallsBelowTheRepeatUnit)
{
    Editor e;
    e.click(Arrow::picUpFreq); // Every
    // Units run Minute, Hour, Day, Week, Month, Year as codes 1 to 6; three up-clicks from Minute
    // reach Week, and the for unit is pulled up with it.
    e.click(Arrow::picUpInterval, 3);
    EXPECT_EQ(e.model.everyUnitCaption(), QLatin1String("Week"));
    EXPECT_EQ(e.model.forUnitCaption(), QLatin1String("Week"));
    // Going below the repeat unit is refused outright: the code stays at 4 and no border is left
    // behind.
    e.click(Arrow::picDownForInterval); // refused
    EXPECT_EQ(e.model.forUnitCode(), 4);
    EXPECT_FALSE(e.model.hasBorder(Arrow::picDownForInterval));

    e.click(Arrow::picUpInterval); // Month: the for unit follows
    EXPECT_EQ(e.model.everyUnitCode(), 5);
    EXPECT_EQ(e.model.forUnitCaption(), QLatin1String("Month"));
    // From Month one click reaches Year and the other two are refused; there is no wrap back to
    // Minute.
    e.click(Arrow::picUpForInterval, 3); // stops at Year
    EXPECT_EQ(e.model.forUnitCaption(), QLatin1String("Year"));
    e.click(Arrow::picDownForInterval);
    EXPECT_EQ(e.model.forUnitCaption(), QLatin1String("Month"));
    e.click(Arrow::picUpInterval, 3); // stops at Year, no wrap
    EXPECT_EQ(e.model.everyUnitCaption(), QLatin1String("Year"));
    EXPECT_EQ(e.model.forUnitCode(), 6);
    // From Year the first five clicks reach Minute and the last two are refused at the bottom.
    // Lowering the repeat unit never lowers the for unit, which stays at Year (6).
    e.click(Arrow::picDownInterval, 7); // stops at Minute; the for unit stays
    EXPECT_EQ(e.model.everyUnitCaption(), QLatin1String("Minute"));
    EXPECT_EQ(e.model.forUnitCode(), 6);
    EXPECT_FALSE(e.model.hasBorder(Arrow::picDownInterval));

    // Daily: the for unit goes down to Day and no further.
    Editor daily;
    // Two clicks down from Once reach Daily through Hourly, which raises the for unit to Day. Two
    // up-clicks take it to Month and the third down-click is refused, because Daily's own unit is
    // its floor.
    daily.click(Arrow::picDownFreq, 2);
    daily.click(Arrow::picUpForInterval, 2);
    daily.click(Arrow::picDownForInterval, 3);
    EXPECT_EQ(daily.model.forUnitCaption(), QLatin1String("Day"));
}

TEST(AlertEditorModel, TheRunModeFrameSurvivesFrequencyChanges)
{
    Editor e;
    e.click(Arrow::picDownFreq, 2); // Daily
    // From Run Until two clicks reach Times, whose caption is just " Run" with its leading blank.
    e.clickRunSwitch();
    e.clickRunSwitch();
    EXPECT_EQ(e.model.runModeCaption(), QLatin1String(" Run"));
    EXPECT_EQ(e.model.shownRunFrame(), RunMode::Times);
    e.click(Arrow::picUpFreq); // Hourly
    EXPECT_EQ(e.model.shownRunFrame(), RunMode::Times);
    // Once hides the run frame but keeps the mode, so the next frequency shows Times again.
    e.click(Arrow::picUpFreq); // Once
    EXPECT_EQ(e.model.shownRunFrame(), std::nullopt);
    e.click(Arrow::picUpFreq); // Every
    EXPECT_EQ(e.model.shownRunFrame(), RunMode::Times);
    e.clickRunSwitch();
    EXPECT_EQ(e.model.runModeCaption(), QLatin1String(" Run Until"));
    EXPECT_EQ(e.model.shownRunFrame(), RunMode::Until);
    e.clickRunSwitch();
    EXPECT_EQ(e.model.runModeCaption(), QLatin1String(" Run For"));
    // In the recurring look the switch only changes the mode and never raises a notice.
    EXPECT_TRUE(e.boxes.shown.isEmpty());
}

TEST(AlertEditorModel, TheRunModeSwitchGoesDownAndUpAndInTheOnceLookOnlySaysSo)
{
    Editor e;
    // Kept so the release can be checked to put back exactly the raised positions.
    const ShapeButton raised = e.model.runSwitch();
    EXPECT_EQ(raised.face, QPoint(135, 2520));
    e.model.releaseRunSwitch(); // not pressed: nothing
    EXPECT_TRUE(e.boxes.shown.isEmpty());

    // A new alert opens in the Once look, where the switch shows this notice instead of changing
    // the mode.
    e.boxes.expect(QStringLiteral("Alert runs only Once"));
    e.model.pressRunSwitch();
    // A second press while the switch is down neither moves it again nor shows a second box, as
    // the count of one below checks.
    e.model.pressRunSwitch(); // already down
    // While pressed, the face and its label move to new positions and the face gets a border; the
    // release undoes all three.
    EXPECT_EQ(e.model.runSwitch().face, QPoint(180, 2565));
    EXPECT_EQ(e.model.runSwitch().label, QPoint(225, 2565));
    EXPECT_TRUE(e.model.runSwitch().faceBorder);
    e.model.releaseRunSwitch();
    EXPECT_EQ(e.model.runSwitch().face, raised.face);
    EXPECT_EQ(e.model.runSwitch().label, raised.label);
    EXPECT_FALSE(e.model.runSwitch().faceBorder);

    ASSERT_EQ(e.boxes.shown.size(), 1);
    EXPECT_EQ(e.boxes.shown[0].text, QLatin1String("This is a Once (one time) only Alert"));
    EXPECT_EQ(e.boxes.shown[0].title, QLatin1String("Alert runs only Once"));
    EXPECT_EQ(e.boxes.shown[0].icon, MessageBoxes::Icon::Information);
    EXPECT_EQ(e.boxes.shown[0].buttons, MessageBoxes::Buttons::Ok);
    // The mode is untouched by the press and stays at the Run Until a new alert starts with.
    EXPECT_EQ(e.model.runMode(), RunMode::Until);
}

TEST(AlertEditorModel, ANewAlertShowsItsDayAndThePickerTheDayAfter)
{
    Editor e;
    EXPECT_EQ(e.model.startDate(), QLatin1String("1/31/2027"));
    // The picker opens on the day after the alert's own day; from the last day of a month that is
    // the first of the next month.
    EXPECT_EQ(e.model.pickerDate(), QDate(2027, 2, 1));
    EXPECT_EQ(e.model.title(), QString());
    // Defaults for a record that carries only a date: start at 08:00, Once, every 01 Minute, Run
    // Until, and no end date yet.
    EXPECT_EQ(e.model.startTime(), QLatin1String("08:00"));
    EXPECT_EQ(e.model.frequencyCaption(), QLatin1String("Once"));
    EXPECT_EQ(e.model.everyText(), QLatin1String("01"));
    EXPECT_EQ(e.model.forUnitCaption(), QLatin1String("Minute"));
    EXPECT_EQ(e.model.runModeCaption(), QLatin1String(" Run Until"));
    EXPECT_EQ(e.model.endDate(), QString());
    EXPECT_EQ(e.model.endDateTag(), QString());
    // opened() is the record given to fill; ModifyMode 0 is a new alert, as the New button opens
    // it, and 1 an existing one, as existing() builds it.
    EXPECT_EQ(e.model.opened().ModifyMode, 0);

    // The picker writes to the target of the last picture clicked, then goes away.
    e.model.openPickerForEndDate();
    // Opening for the start after the end retargets the picker, and the end date's tag becomes the
    // text False.
    e.model.openPickerForStartDate();
    EXPECT_TRUE(e.model.pickerOpen());
    EXPECT_EQ(e.model.endDateTag(), QLatin1String("False"));
    e.model.pickDate(QDate(2027, 1, 31));
    EXPECT_EQ(e.model.startDate(), QLatin1String("1/31/2027"));
    EXPECT_FALSE(e.model.pickerOpen());
    e.model.openPickerForEndDate();
    // Opened for the end, the picker shows the day last picked, not the day after the alert.
    EXPECT_EQ(e.model.pickerDate(), QDate(2027, 1, 31));
    // Dates are written as month/day/year without leading zeros.
    e.model.pickDate(QDate(2027, 3, 5));
    EXPECT_EQ(e.model.endDate(), QLatin1String("3/5/2027"));
    EXPECT_EQ(e.model.startDate(), QLatin1String("1/31/2027"));
}

// Builds a stored alert as the manager opens it: ModifyMode 1, RecNo 7, a fixed title and detail,
// the given time text and the given kind, set on the record through SetCurrentAlert.
AlertRecord existing(const QString &time, bool multiAlert)
{
    AlertRecord r;
    CurrentAlertValues v;
    v.ModifyMode = qint64(1);
    v.AlertDate = QDate(2027, 3, 3);
    v.AlertTime = time;
    v.AlertTitle = QStringLiteral("Standup");
    v.AlertContent = QStringLiteral("room 4");
    v.RecNo = qint64(7);
    v.MultiAlert = multiAlert;
    SetCurrentAlert(r, true, v);
    return r;
}

TEST(AlertEditorModel, AnExistingAlertShowsItsTimeOnTheTwelveHourDial)
{
    const struct {
        const char *stored;
        const char *shown;
        bool pm;
    } cases[] = {{"12:30 PM", "12:30", true},
                 {"12:05 AM", "12:05", false},
                 {"20:05", "08:05", true}}; // the manager hands over a 24-hour time
    for (const auto &c : cases) {
        FakeMessageBoxes boxes;
        AlertEditorModel model(boxes);
        model.fill(existing(QString::fromLatin1(c.stored), false));
        // Both the AM/PM form and a 24-hour time end as hh:mm on the twelve-hour dial with the
        // half in startPm: 20:05 becomes 08:05 in the afternoon, 12:05 AM stays 12:05 in the
        // morning.
        EXPECT_EQ(model.startTime(), QLatin1String(c.shown)) << c.stored;
        EXPECT_EQ(model.startPm(), c.pm) << c.stored;
        EXPECT_EQ(model.title(), QLatin1String("Standup"));
        EXPECT_EQ(model.detail(), QLatin1String("room 4"));
        EXPECT_EQ(model.startDate(), QLatin1String("3/3/2027"));
        EXPECT_EQ(model.pickerDate(), QDate(2027, 3, 3));
        EXPECT_EQ(model.frequencyCaption(), QLatin1String("Once"));
    }
}

TEST(AlertEditorModel, ARecurringAlertOpensAsEveryRunUntilItsEnd)
{
    const struct {
        int count;
        int unit;
        const char *every;
        const char *unitCaption;
    } cases[] = {{15, 1, "15", "Minutes"}, {1, 4, "01", "Week"}, {2, 6, "02", "Years"}};
    for (const auto &c : cases) {
        FakeMessageBoxes boxes;
        AlertEditorModel model(boxes);
        AlertRecord r = existing(QStringLiteral("10:00 AM"), true);
        r.AlertFrequency = qint16(c.count);
        r.AlertInterval = c.unit;
        r.AlertEndDate = QDate(2027, 4, 30);
        r.AlertEndTime = QStringLiteral("05:45:00 PM");
        // True because this is the first fill of this model.
        EXPECT_TRUE(model.fill(r));

        EXPECT_EQ(model.frequencyCaption(), QLatin1String("Every"));
        EXPECT_TRUE(model.everyEnabled());
        EXPECT_EQ(model.everyText(), QLatin1String(c.every));
        EXPECT_EQ(model.everyUnitCode(), c.unit);
        EXPECT_EQ(model.everyUnitCaption(), QLatin1String(c.unitCaption));
        EXPECT_EQ(model.forUnitCode(), c.unit);
        EXPECT_EQ(model.runModeCaption(), QLatin1String(" Run Until"));
        EXPECT_EQ(model.shownRunFrame(), RunMode::Until);
        EXPECT_EQ(model.endDate(), QLatin1String("4/30/2027"));
        // The stored end time carries seconds; the editor shows only hh:mm, with the half in
        // endPm.
        EXPECT_EQ(model.endTime(), QLatin1String("05:45"));
        EXPECT_TRUE(model.endPm());
        // Opening leaves no arrow bordered and raises no notice.
        EXPECT_FALSE(model.hasBorder(Arrow::picUpEvery));
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

TEST(AlertEditorModel, FillsOnceAndKeepsTheAlertItWasOpenedFor)
{
    FakeMessageBoxes boxes;
    AlertEditorModel model(boxes);
    const AlertRecord opened = existing(QStringLiteral("10:00 AM"), true);
    ASSERT_TRUE(model.fill(opened));
    model.setTitle(QStringLiteral("typed"));
    // A second fill is refused and leaves the editor as typed: the model stays on the first alert
    // it was given, even when the caller's current alert changes.
    EXPECT_FALSE(model.fill(existing(QStringLiteral("11:00 PM"), false)));
    EXPECT_EQ(model.title(), QLatin1String("typed"));
    EXPECT_EQ(model.startTime(), QLatin1String("10:00"));

    // input().opened is the record from the first fill, so a save acts on that alert's kind, RecNo
    // and Key.
    const AlertInput in = model.input();
    EXPECT_EQ(in.opened.ModifyMode, 1);
    EXPECT_TRUE(in.opened.MultiAlert);
    EXPECT_EQ(in.opened.RecNo, 7);
    EXPECT_EQ(in.opened.Key, opened.Key);
}

TEST(AlertEditorModel, TheInputJoinsEachTimeToItsHalfOfTheDay)
{
    Editor e;
    // The model keeps the blanks around the title; the input below carries them unchanged.
    e.model.setTitle(QStringLiteral(" Gym "));
    e.model.setDetail(QStringLiteral("bring 'shoes'"));
    e.model.setStartPm(true);
    e.model.setEndTime(QStringLiteral("09:15"));
    EditorChoices choices;
    choices.frequencyCode = 7;
    choices.everyCount = 3;
    choices.everyUnit = 2;
    choices.runMode = RunMode::For;
    choices.forCount = 4;
    choices.forUnit = 3;
    choices.runTimes = 5;
    // chooseOnEditor reaches the given frequency, counts, units and run mode on the editor; it
    // returns true here and false below when a choice cannot be made.
    ASSERT_TRUE(chooseOnEditor(e.model, choices));
    const AlertInput in = e.model.input();
    EXPECT_EQ(in.title, QLatin1String(" Gym "));
    EXPECT_EQ(in.detail, QLatin1String("bring 'shoes'"));
    EXPECT_EQ(in.startDate, QLatin1String("1/31/2027"));
    // startPm on 08:00 gives 08:00 PM; the end half was never set, so 09:15 gets AM.
    EXPECT_EQ(in.startTime, QLatin1String("08:00 PM"));
    EXPECT_EQ(in.endTime, QLatin1String("09:15 AM"));
    EXPECT_EQ(in.frequencyCode, 7);
    EXPECT_EQ(in.everyCount, 3);
    EXPECT_EQ(in.everyUnit, 2);
    EXPECT_EQ(in.runMode, RunMode::For);
    EXPECT_EQ(in.forCount, 4);
    EXPECT_EQ(in.forUnit, 3);
    EXPECT_EQ(in.runTimes, 5);
    // forUnit 3 is Day, read as a plural at a for count of 04.
    EXPECT_EQ(e.model.forUnitCaption(), QLatin1String("Days"));

    // A for unit below the repeat unit cannot be chosen.
    choices.forUnit = 1;
    // Minute (1) is below the Hour repeat unit (2), so the call fails; the for unit ends at Hour,
    // the lowest the arrows allow under that repeat unit.
    EXPECT_FALSE(chooseOnEditor(e.model, choices));
    EXPECT_EQ(e.model.forUnitCode(), 2);
    EXPECT_TRUE(e.boxes.shown.isEmpty());

    // A count the arrows cannot reach goes round once and stops where it began.
    for (const int unreachable : {0, 100}) {
        // With forUnit 0 the same choices succeed again.
        choices.forUnit = 0;
        choices.everyCount = unreachable;
        choices.runTimes = unreachable;
        EXPECT_TRUE(chooseOnEditor(e.model, choices));
        // After one full turn through the 99 values the counts are back at 3 and 5, so a target
        // outside 01 to 99 leaves the earlier value and still returns true.
        EXPECT_EQ(e.model.everyCount(), 3);
        EXPECT_EQ(e.model.runTimes(), 5);
    }
}

} // namespace
