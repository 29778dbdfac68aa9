/*
 * Holds the alert editor's control state and applies every arrow, cycle, switch and picker step to
 * it. fill copies the opened alert in once and replays arrow presses for a recurring one. After
 * that, presses, releases and Timer1 ticks move the dial times, counts and units through
 * StepSpinner, stepFrequency and the unit steppers, which keep the for unit no smaller than the
 * repeat's unit. input() hands the current values to the save.
 */
#include "AlertEditorModel.h"

#include "store/AlertRecord.h"
#include "store/DateText.h"
#include "store/MessageBoxes.h"

namespace {

using Arrow = AlertEditorModel::Arrow;

// Each arrow's sign, and for the fourteen that repeat while held their repeat interval.
struct ArrowKind {
    char sign;
    int repeatMs; // 0: steps once, on release
};

// The six stepping arrows get a 0 interval; the last three of them share the '-' default below the
// switch.
ArrowKind kindOf(Arrow arrow)
{
    switch (arrow) {
    case Arrow::picUP:
    case Arrow::picUntilUp: return {'+', 100};
    case Arrow::picDown:
    case Arrow::picUntilDown: return {'-', 100};
    case Arrow::picHrUp:
    case Arrow::picHrUntilUp: return {'+', 300};
    case Arrow::PicHrDown:
    case Arrow::picHrUntilDown: return {'-', 300};
    case Arrow::picUpEvery:
    case Arrow::picUpFor:
    case Arrow::picUpRunTimes: return {'+', 200};
    case Arrow::picDownEvery:
    case Arrow::picDownFor:
    case Arrow::picDownRunTimes: return {'-', 200};
    case Arrow::picUpFreq:
    case Arrow::picUpInterval:
    case Arrow::picUpForInterval: return {'+', 0};
    case Arrow::picDownFreq:
    case Arrow::picDownInterval:
    case Arrow::picDownForInterval: break;
    }
    return {'-', 0};
}

enum class Spun { StartMinute, StartHour, Every, For, RunTimes, EndMinute, EndHour };

// StepSpinner looks for a held arrow pair by pair, in this order.
struct SpinnerPair {
    Arrow up;
    Arrow down;
    Spun value;
};

// StepSpinner steps only the first pair that shows a border, so when two arrows are held the
// earlier pair wins.
constexpr SpinnerPair spinnerPairs[] = {
    {Arrow::picUP, Arrow::picDown, Spun::StartMinute},
    {Arrow::picHrUp, Arrow::PicHrDown, Spun::StartHour},
    {Arrow::picUpEvery, Arrow::picDownEvery, Spun::Every},
    {Arrow::picUpFor, Arrow::picDownFor, Spun::For},
    {Arrow::picUpRunTimes, Arrow::picDownRunTimes, Spun::RunTimes},
    {Arrow::picUntilUp, Arrow::picUntilDown, Spun::EndMinute},
    {Arrow::picHrUntilUp, Arrow::picHrUntilDown, Spun::EndHour},
};

// Indexed by frequency code minus one; codes 2..6 match the unit codes of Hour..Year.
const char *const frequencyCaptions[] = {"Once",    "Hourly", "Daily", "Weekly",
                                         "Monthly", "Yearly", "Every"};
constexpr int once = 1;
constexpr int every = 7;

QString twoDigits(int value)
{
    // Pads with zeros to two digits: 5 gives "05".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "HH:NN" is read as a morning time, so that 12 counts as hour 0: the step goes round a
// 12-hour dial and the half of the day is left to the option buttons.
void stepDial(QString &hourMinute, int minutes)
{
    const auto time = DateText::readTime(hourMinute + QStringLiteral(" AM"));
    if (!time)
        return; // a label that holds no time (its stored text could not be read) stays
    constexpr int dial = 12 * 60;
    // Example: "12:55" reads as 00:55, and one minute on gives (55+1+720)%720 = 56, shown as
    // "12:56". An hour back from "01:00" gives 0, shown as "12:00". Adding the dial keeps steps
    // down to -720 from going negative.
    const int m = (time->hour() * 60 + time->minute() + minutes + dial) % dial;
    hourMinute = twoDigits(m / 60 == 0 ? 12 : m / 60) + QLatin1Char(':') + twoDigits(m % 60);
}

// Counts run 1..99 and wrap. A count label beside a unit turns the unit plural at 2 and at
// 99 (reached by wrapping down) and singular at 1.
void stepCount(int &count, int amount, QString *unitCaption)
{
    count += amount;
    // Example: 99 stepped up gives 100, which wraps to 1; 1 stepped down gives 0, which wraps to
    // 99.
    if (count == 100)
        count = 1;
    else if (count == 0)
        count = 99;
    if (!unitCaption)
        return;
    // Counts 3..98 leave the caption as it is. Removing every 's' only drops the plural ending, as
    // no unit name holds another 's'.
    if ((count == 2 || count == 99) && !unitCaption->endsWith(QLatin1Char('s')))
        unitCaption->append(QLatin1Char('s'));
    else if (count == 1)
        unitCaption->remove(QLatin1Char('s'));
}

// A stored time text as the editor shows it: "HH:NN" and whether it is PM.
void showTime(const QString &stored, QString &hourMinute, bool &pm)
{
    const QString time = DateText::format(stored, QStringLiteral("HH:NN AM/PM"));
    hourMinute = time.left(5);
    // Any text that does not end in AM counts as PM, an empty one included.
    pm = !time.endsWith(QLatin1String("AM"));
}

} // namespace

AlertEditorModel::AlertEditorModel(MessageBoxes &boxes) : m_boxes(boxes)
{
    FillUnitNames();
}

void AlertEditorModel::FillUnitNames()
{
    const char *const names[] = {"Minute", "Hour", "Day", "Week", "Month", "Year"};
    // Unit codes 1..6 map to slots 0..5; each plural is the singular plus 's'.
    for (size_t i = 0; i < m_unitNames.size(); ++i) {
        m_unitNames[i].singular = QString::fromLatin1(names[i]);
        m_unitNames[i].plural = m_unitNames[i].singular + QLatin1Char('s');
    }
}

const QString &AlertEditorModel::unitName(int code, bool plural) const
{
    // std::array::at throws for a code outside 1..6.
    const UnitName &name = m_unitNames.at(size_t(code - 1));
    return plural ? name.plural : name.singular;
}

bool AlertEditorModel::fill(const AlertRecord &current)
{
    if (m_filled)
        return false;
    m_filled = true;
    m_openedAlert = current;
    // input() passes this on unchanged, however the controls change later.
    m_opened = {current.ModifyMode, current.MultiAlert, current.RecNo, current.Key};
    m_startDate = DateText::dateText(current.AlertDate);
    // Any ModifyMode other than 1 counts as a new alert: only the start date is filled, and the
    // picker starts on the following day.
    if (current.ModifyMode != 1) {
        m_pickerDate = current.AlertDate.addDays(1);
        return true;
    }
    m_title = current.AlertTitle;
    m_detail = current.AlertContent;
    showTime(current.AlertTime, m_startTime, m_startPm);
    if (current.MultiAlert)
        recurringFill(current);
    m_pickerDate = current.AlertDate;
    return true;
}

// A recurring alert opens as Every, count and unit as stored, Run Until its stored end:
// the store keeps no other frequency or run mode.
void AlertEditorModel::recurringFill(const AlertRecord &current)
{
    // One Up step from Once wraps to Every: (0-1+7)%7+1 = 7.
    releaseArrow(Arrow::picUpFreq);
    // Each press steps the every count once through StepSpinner, starting from the 1 that
    // stepFrequency left. This needs every other arrow's border to be off, because StepSpinner
    // steps the first pair that shows one.
    for (int i = 1; i < current.AlertFrequency; ++i) {
        pressArrow(Arrow::picUpEvery);
        releaseArrow(Arrow::picUpEvery);
    }
    // Stepped after the count, so each unit caption is chosen with the final count's plural.
    for (int i = 1; i < current.AlertInterval; ++i)
        StepEveryUnit(+1);
    m_endDate = DateText::dateText(current.AlertEndDate);
    showTime(current.AlertEndTime, m_endTime, m_endPm);
}

AlertInput AlertEditorModel::input() const
{
    // Joins a dial time and its half of the day into one "HH:NN AM" or "HH:NN PM" text.
    const auto withHalf = [](const QString &hourMinute, bool pm) {
        return hourMinute + (pm ? QStringLiteral(" PM") : QStringLiteral(" AM"));
    };
    AlertInput in;
    in.title = m_title;
    in.detail = m_detail;
    in.startDate = m_startDate;
    in.startTime = withHalf(m_startTime, m_startPm);
    in.frequencyCode = m_frequency;
    in.everyCount = m_every;
    in.everyUnit = m_everyUnit;
    in.runMode = m_runMode;
    in.forCount = m_for;
    in.forUnit = m_forUnit;
    in.runTimes = m_runTimes;
    in.endDate = m_endDate;
    in.endTime = withHalf(m_endTime, m_endPm);
    in.opened = m_opened;
    return in;
}

QString AlertEditorModel::frequencyCaption() const
{
    // m_frequency changes only in stepFrequency, which keeps it in 1..7.
    return QString::fromLatin1(frequencyCaptions[m_frequency - 1]);
}

QString AlertEditorModel::everyText() const
{
    return twoDigits(m_every);
}

QString AlertEditorModel::forText() const
{
    return twoDigits(m_for);
}

QString AlertEditorModel::runTimesText() const
{
    return twoDigits(m_runTimes);
}

QString AlertEditorModel::runModeCaption() const
{
    switch (m_runMode) {
    case RunMode::Until: return QStringLiteral(" Run Until");
    case RunMode::For: return QStringLiteral(" Run For");
    case RunMode::Times: break;
    }
    return QStringLiteral(" Run");
}

std::optional<RunMode> AlertEditorModel::shownRunFrame() const
{
    if (!m_recurringLook)
        return std::nullopt;
    return m_runMode;
}

int AlertEditorModel::pressArrow(Arrow arrow)
{
    setBorder(arrow, true);
    // Only the fourteen repeating arrows step on the press; the window then repeats the step at
    // the returned interval.
    const ArrowKind kind = kindOf(arrow);
    if (kind.repeatMs > 0)
        StepSpinner(QLatin1Char(kind.sign));
    return kind.repeatMs;
}

void AlertEditorModel::releaseArrow(Arrow arrow)
{
    switch (arrow) {
    case Arrow::picUpFreq: stepFrequency(-1); break;
    case Arrow::picDownFreq: stepFrequency(+1); break;
    case Arrow::picUpInterval: StepEveryUnit(+1); break;
    case Arrow::picDownInterval: StepEveryUnit(-1); break;
    case Arrow::picUpForInterval: stepForUnitUp(); break;
    case Arrow::picDownForInterval: stepForUnitDown(); break;
    default: break; // a repeating arrow stepped at its press and on each tick
    }
    setBorder(arrow, false);
}

void AlertEditorModel::timerTick()
{
    bool up = false;
    // Looks for any held repeating '+' arrow. With none, '-' is passed, which steps nothing when
    // no pair shows a border.
    for (int i = 0; i < arrowCount; ++i) {
        const ArrowKind kind = kindOf(Arrow(i));
        up |= hasBorder(Arrow(i)) && kind.repeatMs > 0 && kind.sign == '+';
    }
    StepSpinner(up ? QLatin1Char('+') : QLatin1Char('-'));
}

void AlertEditorModel::StepSpinner(QChar sign)
{
    const int amount = sign == QLatin1Char('+') ? 1 : -1;
    for (const SpinnerPair &pair : spinnerPairs) {
        if (!hasBorder(pair.up) && !hasBorder(pair.down))
            continue;
        switch (pair.value) {
        case Spun::StartMinute: stepDial(m_startTime, amount); break;
        case Spun::StartHour: stepDial(m_startTime, amount * 60); break;
        case Spun::Every: stepCount(m_every, amount, &m_everyUnitCaption); break;
        case Spun::For: stepCount(m_for, amount, &m_forUnitCaption); break;
        case Spun::RunTimes: stepCount(m_runTimes, amount, nullptr); break;
        case Spun::EndMinute: stepDial(m_endTime, amount); break;
        case Spun::EndHour: stepDial(m_endTime, amount * 60); break;
        }
        // Returns after the first matching pair, so one tick never moves two values.
        return;
    }
}

// direction +1 (picDownFreq): Once, Hourly .. Yearly, Every, Once. -1 (picUpFreq) the
// other way round.
void AlertEditorModel::stepFrequency(int direction)
{
    // The every count is reset to 1 and the recurring look turned on before the step; both are
    // undone below for Every and for Once.
    SetEveryEnabled(false);
    SetRecurringMode(true);
    // Example: Yearly (6) with +1 gives (5+1+7)%7+1 = 7, Every; Every with +1 gives 1, Once.
    m_frequency = (m_frequency - 1 + direction + every) % every + 1;
    if (m_frequency == every)
        SetEveryEnabled(true);
    if (m_frequency == once)
        SetRecurringMode(false);
    // For Hourly..Yearly the frequency code is also a unit code, and the for unit climbs to it.
    // stepForUnitUp stops at 6, so the loop ends.
    if (m_frequency != once && m_frequency != every)
        while (m_forUnit < m_frequency)
            stepForUnitUp();
}

void AlertEditorModel::SetEveryEnabled(bool on)
{
    if (!on)
        m_every = 1; // the unit's caption stays as it is, plural or not
    m_everyEnabled = on;
}

void AlertEditorModel::SetRecurringMode(bool on)
{
    m_recurringLook = on;
    if (on && m_forUnit < m_everyUnit) {
        m_forUnit = m_everyUnit;
        m_forUnitCaption = m_everyUnitCaption;
    }
}

void AlertEditorModel::StepEveryUnit(int step)
{
    // Bounded at 1 and 6 without wrapping. At a bound only the for-unit check and the border
    // clearing run.
    if ((m_everyUnit > 1 && step == -1) || (m_everyUnit < 6 && step == +1)) {
        m_everyUnit += step;
        m_everyUnitCaption = unitName(m_everyUnit, m_every != 1);
    }
    if (m_forUnit < m_everyUnit) {
        m_forUnit = m_everyUnit;
        m_forUnitCaption = unitName(m_forUnit, m_for != 1);
    }
    // Clears both interval borders, also when recurringFill calls this without any press.
    setBorder(Arrow::picUpInterval, false);
    setBorder(Arrow::picDownInterval, false);
}

void AlertEditorModel::stepForUnitUp()
{
    if (m_forUnit >= 6)
        return;
    ++m_forUnit;
    // m_for > 1 matches m_for != 1, because counts stay within 1..99.
    m_forUnitCaption = unitName(m_forUnit, m_for > 1);
}

// The for unit never goes below the unit the alert repeats in.
void AlertEditorModel::stepForUnitDown()
{
    // In Every the for unit must stay above the every unit. Otherwise it must stay above the
    // frequency code, so in Once it can go down to Minute.
    const bool allowed = m_frequency == every ? m_everyUnit < m_forUnit : m_forUnit > m_frequency;
    if (!allowed)
        return;
    --m_forUnit;
    m_forUnitCaption = unitName(m_forUnit, m_for != 1);
}

void AlertEditorModel::pressRunSwitch()
{
    PressShapeButton(m_runSwitch);
}

void AlertEditorModel::releaseRunSwitch()
{
    // The release acts only when the face and the shadow share an x; otherwise nothing changes.
    if (m_runSwitch.face.x() != m_runSwitch.shadow.x())
        return;
    ReleaseShapeButton(m_runSwitch);
    if (!m_recurringLook) {
        m_boxes.show(QStringLiteral("This is a Once (one time) only Alert"),
                     QStringLiteral("Alert runs only Once"), MessageBoxes::Icon::Information,
                     MessageBoxes::Buttons::Ok);
        return;
    }
    // Cycles Until, then For, then Times, then back to Until.
    switch (m_runMode) {
    case RunMode::Until: m_runMode = RunMode::For; break;
    case RunMode::For: m_runMode = RunMode::Times; break;
    case RunMode::Times: m_runMode = RunMode::Until; break;
    }
}

void AlertEditorModel::openPickerForStartDate()
{
    // The tag is the text "False" or "True", which pickDate reads back.
    m_endDateTag = QStringLiteral("False");
    m_pickerOpen = true;
}

void AlertEditorModel::openPickerForEndDate()
{
    m_endDateTag = QStringLiteral("True");
    m_pickerOpen = true;
}

void AlertEditorModel::pickDate(QDate date)
{
    (m_endDateTag == QLatin1String("True") ? m_endDate : m_startDate) = DateText::dateText(date);
    // The picker keeps the picked date as its own for the next opening.
    m_pickerDate = date;
    m_pickerOpen = false;
}
