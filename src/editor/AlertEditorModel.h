#pragma once

#include "AlertInput.h"
#include "ShapeButton.h"
#include "store/AlertRecord.h"

#include <QDate>
#include <QString>
#include <array>
#include <bitset>
#include <optional>

class MessageBoxes;

// The alert editor's controls without their widgets: exactly what frmSetAlert shows and
// holds, and every step its arrows, cycles, run-mode switch and date picker make. The
// window draws this state and forwards its mouse events here; the save reads input().
//
// Controls and the state that stands for them:
//   txtAlertTitle title()          txtDetail detail()
//   lblSetDate startDate()         lblTime startTime(), optAMPM startPm()
//   lblOccurence frequencyCaption() with its tag frequencyCode()
//   lblEvery everyText()           lblInterval everyUnitCaption(), tag everyUnitCode()
//   the every label and its four arrows enabled: everyEnabled()
//   Shape1 white (recurring look) or hatched (Once look): recurringLook()
//   lblRunTil runModeCaption()     framRunsUntil / framRunsFor / framRunTimes: shownRunFrame()
//   Shape1, lblRunTil, Shape2 places and Shape1's border: runSwitch()
//   lblFor forText()               lblForInterval forUnitCaption(), tag forUnitCode()
//   lblRunTimes runTimesText()
//   lblEndDate endDate(), its tag endDateTag()
//   lblTimeUntil endTime(), optAMPMUntil endPm()
//   an arrow's pressed border: hasBorder()
//   Calendar1 pickerDate(), shown over the form while pickerOpen()
class AlertEditorModel
{
public:
    // The twenty arrow images. The first fourteen repeat while held; the last six step
    // once, on release.
    enum class Arrow {
        picUP,
        picDown,
        picHrUp,
        PicHrDown,
        picUntilUp,
        picUntilDown,
        picHrUntilUp,
        picHrUntilDown,
        picUpEvery,
        picDownEvery,
        picUpFor,
        picDownFor,
        picUpRunTimes,
        picDownRunTimes,
        picUpFreq,
        picDownFreq,
        picUpInterval,
        picDownInterval,
        picUpForInterval,
        picDownForInterval,
    };
    static constexpr int arrowCount = 20;
    // The most characters the title box takes.
    static constexpr int titleLimit = 50;

    // The boxes carry the run-mode switch's answer in the Once look.
    explicit AlertEditorModel(MessageBoxes &boxes);

    // The fill on the window's first activation: copies the alert the editor was opened on
    // into the controls (a new alert: only its date) and keeps it as the one the save acts
    // on.
    // Only the first call fills; later ones change nothing and return false.
    bool fill(const AlertRecord &current);
    const OpenedAlert &opened() const { return m_opened; }
    // The alert as it was filled in: what a save starts from.
    const AlertRecord &openedAlert() const { return m_openedAlert; }

    // Everything the save reads, as the controls stand now.
    AlertInput input() const;

    // Title and text, as typed.
    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const QString &detail() const { return m_detail; }
    void setDetail(const QString &detail) { m_detail = detail; }

    // Start: a date text, the time "HH:NN" on a 12-hour dial and its half of the day.
    const QString &startDate() const { return m_startDate; }
    void setStartDate(const QString &dateText) { m_startDate = dateText; }
    const QString &startTime() const { return m_startTime; }
    void setStartTime(const QString &hourMinute) { m_startTime = hourMinute; }
    bool startPm() const { return m_startPm; }
    void setStartPm(bool pm) { m_startPm = pm; }

    // Frequency: 1 "Once" .. 6 "Yearly", 7 "Every".
    int frequencyCode() const { return m_frequency; }
    QString frequencyCaption() const;

    // Every count ("01".."99") and every unit.
    int everyCount() const { return m_every; }
    QString everyText() const;
    int everyUnitCode() const { return m_everyUnit; }
    const QString &everyUnitCaption() const { return m_everyUnitCaption; }
    bool everyEnabled() const { return m_everyEnabled; }

    // The run-mode switch and its frames: none is shown in the Once look.
    bool recurringLook() const { return m_recurringLook; }
    RunMode runMode() const { return m_runMode; }
    QString runModeCaption() const; // " Run Until", " Run For", " Run"
    std::optional<RunMode> shownRunFrame() const;
    const ShapeButton &runSwitch() const { return m_runSwitch; }

    // Run For: the for count and unit. Run N Times: the number of runs.
    int forCount() const { return m_for; }
    QString forText() const;
    int forUnitCode() const { return m_forUnit; }
    const QString &forUnitCaption() const { return m_forUnitCaption; }
    int runTimes() const { return m_runTimes; }
    QString runTimesText() const;

    // Run Until: the end date text (possibly empty), its time and half of the day.
    const QString &endDate() const { return m_endDate; }
    void setEndDate(const QString &dateText) { m_endDate = dateText; }
    const QString &endTime() const { return m_endTime; }
    void setEndTime(const QString &hourMinute) { m_endTime = hourMinute; }
    bool endPm() const { return m_endPm; }
    void setEndPm(bool pm) { m_endPm = pm; }

    // The arrows. A press shows the arrow's border; a repeating arrow also steps once and
    // returns its repeat interval in ms, for which the window runs Timer1 until the
    // release (a stepping arrow returns 0). A release removes the border; a stepping arrow
    // makes its one step then, also when the step is refused.
    int pressArrow(Arrow arrow);
    void releaseArrow(Arrow arrow);
    // Timer1's tick: one step of the held repeating arrow, if any.
    void timerTick();
    bool hasBorder(Arrow arrow) const { return m_borders.test(size_t(arrow)); }

    // One step, '+' or '-', of the first spinner pair whose arrow shows its border.
    void StepSpinner(QChar sign);
    void SetEveryEnabled(bool on);
    void SetRecurringMode(bool on);
    // step +1 or -1: the every unit moves one unit without wrapping; the for unit follows.
    void StepEveryUnit(int step);

    // lblRunTil's mouse down and up: the switch goes down and up; its release changes the
    // run mode, or in the Once look says that a one-time alert runs once.
    void pressRunSwitch();
    void releaseRunSwitch();

    // The date picker: Picture1 targets the start date, Picture2 the end date; a picked
    // date is written to the target as a date text and the picker goes away.
    void openPickerForStartDate();
    void openPickerForEndDate();
    void pickDate(QDate date);
    // The picker goes away without a date picked; it keeps its own.
    void closePicker() { m_pickerOpen = false; }
    QDate pickerDate() const { return m_pickerDate; }
    bool pickerOpen() const { return m_pickerOpen; }
    // "True" when the picker writes the end date, "False" the start date; empty at first.
    const QString &endDateTag() const { return m_endDateTag; }

private:
    struct UnitName {
        QString singular;
        QString plural;
    };

    void FillUnitNames();
    const QString &unitName(int code, bool plural) const;
    void recurringFill(const AlertRecord &current);
    void stepFrequency(int direction);
    void stepForUnitUp();
    void stepForUnitDown();
    void setBorder(Arrow arrow, bool shown) { m_borders.set(size_t(arrow), shown); }

    MessageBoxes &m_boxes;
    std::array<UnitName, 6> m_unitNames;
    bool m_filled = false;
    OpenedAlert m_opened;
    AlertRecord m_openedAlert;

    QString m_title;
    QString m_detail;
    QString m_startDate;
    QString m_startTime = QStringLiteral("08:00");
    bool m_startPm = false;
    int m_frequency = 1;
    int m_every = 1;
    int m_everyUnit = 1;
    QString m_everyUnitCaption = QStringLiteral("Minute");
    bool m_everyEnabled = false;
    bool m_recurringLook = false;
    RunMode m_runMode = RunMode::Until;
    ShapeButton m_runSwitch{{135, 2520}, {180, 2520}, {180, 2565}};
    int m_for = 1;
    int m_forUnit = 1;
    QString m_forUnitCaption = QStringLiteral("Minute");
    int m_runTimes = 1;
    QString m_endDate;
    QString m_endDateTag;
    QString m_endTime = QStringLiteral("08:00");
    bool m_endPm = false;
    std::bitset<arrowCount> m_borders;
    QDate m_pickerDate;
    bool m_pickerOpen = false;
};
