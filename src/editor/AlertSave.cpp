#include "AlertSave.h"

#include "AlertEditorModel.h"
#include "store/AlertClash.h"
#include "store/AlertDb.h"
#include "store/CalendarMath.h"
#include "store/Clock.h"
#include "store/CurrentAlertRoutines.h"
#include "store/DateText.h"
#include "store/IntervalUnit.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"
#include "store/UserText.h"
#include "store/WriteTransaction.h"

namespace {

constexpr int every = 7;

const QString multipleAlertsMustRunMoreThanOnce =
    QStringLiteral("Multiple Alerts Must Run More Than Once");
const QString duplicateAlertPleaseModify =
    QStringLiteral("Duplicate Alert, Please Modify The Title");
const QString thisAlertWillNotTrigger = QStringLiteral("This Alert Will Not Trigger");
// The last minute the store can hold.
const QDateTime lastMoment(QDate(9999, 12, 31), QTime(23, 59, 59, 999));

// The start's day: the validation has read the start as a date and time.
QDate startDay(const AlertInput &input)
{
    return DateText::read(input.startDate + QLatin1Char(' ') + input.startTime)->date();
}

// What a save of either kind writes into its record first: the start, the title and the
// text, and the row: the opened one when it is changed in place, else a new one (a reset).
CurrentAlertValues startValues(const AlertInput &input, bool changing)
{
    const QDate start = startDay(input);
    CurrentAlertValues values;
    values.ModifyMode = qint64(changing ? 1 : 0);
    if (changing)
        values.RecNo = qint64(input.opened.RecNo);
    values.AlertMonth = qint64(start.month());
    values.AlertYear = qint64(start.year());
    values.AlertDate = input.startDate;
    values.AlertTime = input.startTime;
    values.AlertTitle = input.title;
    values.AlertContent = input.detail;
    return values;
}

// Whether the save changes the opened alert's own row: an alert opened as one of this kind.
bool changedInPlace(const OpenedAlert &opened, bool multiAlert)
{
    return opened.ModifyMode == 1 && opened.MultiAlert == multiAlert;
}

} // namespace

AlertSave::AlertSave(SharedState &state, ShowMonth showMonth)
    : m_state(state), m_showMonth(std::move(showMonth))
{
}

bool AlertSave::save(AlertEditorModel &editor)
{
    AlertInput input = editor.input();
    // Trimmed once: the title is checked, compared and stored as the calendar shows it.
    input.title = UserText::trimmed(input.title);
    m_record = editor.openedAlert();
    std::optional<QDate> month;
    try {
        month =
            input.frequencyCode == 1 ? saveOneTimeAlert(input) : saveRecurringAlert(input, editor);
    } catch (const StoreError &e) {
        m_state.messageBoxes.show(notDone(QStringLiteral("The alert was not saved"), e),
                                  QStringLiteral("Alert Not Saved"), MessageBoxes::Icon::Critical);
        return false;
    }
    if (!month)
        return false;
    inform(QStringLiteral("Alert ") + input.title + QStringLiteral(" has been set"),
           QStringLiteral("Alert Saved"));
    m_showMonth(*month);
    return true;
}

// Every refusal comes before the first question, so that no answer is asked for nothing.
bool AlertSave::ValidateOneTimeAlert(const AlertInput &input)
{
    const auto S = titledStart(input);
    if (!S || refusedAsClash(input, false))
        return false;
    if (isPast(*S))
        return ask(QStringLiteral("The Alert Set Date is in the Past, Continue?"),
                   thisAlertWillNotTrigger);
    return true;
}

bool AlertSave::ValidateRecurringAlert(const AlertInput &input, QDateTime &E)
{
    const auto S = titledStart(input);
    if (!S || refusedAsClash(input, true))
        return false;
    if (input.runMode == RunMode::Until && input.endDate.isEmpty()) {
        inform(QStringLiteral("Multiple Alerts Require A Valid End Date"),
               QStringLiteral("Invalid End Date"));
        return false;
    }
    const auto end = endMoment(input, *S);
    if (!end)
        return false;
    E = *end;
    // The store holds days up to the last one of year 9999.
    if (!E.isValid() || E > lastMoment) {
        inform(QStringLiteral("Alert End Date Must Be No Later Than 12/31/9999 11:59 PM"),
               QStringLiteral("Invalid End Date"));
        return false;
    }
    if (*S > E) {
        inform(QStringLiteral("Alert End Date Must Be After Alert Beginning Date"),
               multipleAlertsMustRunMoreThanOnce);
        return false;
    }
    // One run is no series, whatever its repeat.
    if (*S == E || (input.runMode == RunMode::Times && input.runTimes == 1)) {
        inform(QStringLiteral("This alert does not qualify as a Multiple Alert, use a frequency "
                              "of ONCE instead to create a One Time Alert"),
               multipleAlertsMustRunMoreThanOnce);
        return false;
    }
    if (isPast(*S) && !ask(QStringLiteral("The Alert Start Date is in the Past, Continue?"),
                           QStringLiteral("Alert Starts in The Past")))
        return false;
    if (isPast(E))
        return ask(QStringLiteral("The Alert End Date is in the Past, Continue?"),
                   thisAlertWillNotTrigger);
    return true;
}

// Refuses, with the rule's own box, an alert that another stored alert keeps out.
bool AlertSave::refusedAsClash(const AlertInput &input, bool multiAlert)
{
    const OpenedAlert &opened = input.opened;
    AlertClash::Candidate candidate;
    candidate.MultiAlert = multiAlert;
    candidate.title = input.title;
    candidate.day = startDay(input);
    candidate.time = input.startTime;
    if (opened.ModifyMode == 1) {
        candidate.changedMultiAlert = opened.MultiAlert;
        candidate.changedRecNo = opened.RecNo;
    }
    const QString &T = input.title;
    switch (AlertClash::find(m_state.db, candidate)) {
    case AlertClash::Rule::None: return false;
    case AlertClash::Rule::OneTimeAtSameDayAndTime:
        inform(QStringLiteral("You already have an alert titled: ") + T +
                   QStringLiteral(" that is set for ") + input.startTime,
               QStringLiteral("Duplicate Alert"));
        return true;
    case AlertClash::Rule::RecurringOfSameTitle:
        if (!multiAlert) {
            inform(QStringLiteral("A Multiple Alert titled: ") + T +
                       QStringLiteral(" already exists in the system. To avoid possible "
                                      "conflict, Multiple Alerts require unique titles."),
                   duplicateAlertPleaseModify);
            return true;
        }
        break;
    case AlertClash::Rule::OneTimeAtSameTime: break;
    }
    inform(QStringLiteral("An alert titled: ") + T +
               QStringLiteral(" already exists in the system. To avoid possible conflict, "
                              "Multiple Alerts require unique titles."),
           duplicateAlertPleaseModify);
    return true;
}

// The end by the run mode. Run For counts from the start; a for unit equal to the repeat
// unit counts the first run as one of them. Run N Times lands on the last run.
std::optional<QDateTime> AlertSave::endMoment(const AlertInput &input, const QDateTime &start)
{
    const bool isEvery = input.frequencyCode == every;
    const int base = isEvery ? input.everyUnit : input.frequencyCode;
    switch (input.runMode) {
    case RunMode::Until: return readMoment(input.endDate, input.endTime, Field::End);
    case RunMode::For:
        return CalendarMath::addUnits(start, IntervalUnit(input.forUnit),
                                      input.forUnit > base ? input.forCount : input.forCount - 1);
    case RunMode::Times: break;
    }
    const qint64 units =
        isEvery ? qint64(input.everyCount) * input.runTimes - 1 : qint64(input.runTimes) - 1;
    return CalendarMath::addUnits(start, IntervalUnit(base), units);
}

std::optional<QDate> AlertSave::saveRecurringAlert(const AlertInput &input,
                                                   AlertEditorModel &editor)
{
    QDateTime E;
    if (!ValidateRecurringAlert(input, E))
        return std::nullopt;
    const bool changing = changedInPlace(input.opened, true);
    CurrentAlertValues values = startValues(input, changing);
    values.AlertEndDate = DateText::format(E, QStringLiteral("MM/DD/YYYY"));
    values.AlertEndTime = DateText::format(E, QStringLiteral("HH:NN AMPM"));
    AlertRecord &current = m_record;
    SetCurrentAlert(current, !changing, values);

    // The end as stored, and as the end date label shows it from now on.
    const bool isEvery = input.frequencyCode == every;
    CurrentAlertValues end;
    end.AlertInterval = qint64(isEvery ? input.everyUnit : input.frequencyCode);
    end.AlertFrequency = qint64(input.everyCount);
    end.MultiAlert = true;
    if (input.runMode == RunMode::Until) {
        end.AlertEndDate = input.endDate;
        end.AlertEndTime = input.endTime;
    } else if (!isEvery && input.runMode == RunMode::For) {
        editor.setEndDate(DateText::format(E, QStringLiteral("MM/DD/YYYY")));
        end.AlertEndDate = E.date();
        end.AlertEndTime = DateText::format(E, QStringLiteral("HH:NN:SS AMPM"));
    } else {
        editor.setEndDate(DateText::generalDateText(E));
        end.AlertEndDate = E.date();
        end.AlertEndTime = DateText::format(E, QStringLiteral("HH:NN AMPM"));
    }
    SetCurrentAlert(current, false, end);

    if (current.AlertInterval == Minutes) {
        const QString count = current.AlertFrequency == 1
                                  ? QStringLiteral("Minute")
                                  : QStringLiteral("%1 Minutes").arg(current.AlertFrequency);
        if (!ask(QStringLiteral("Set an Alert Every %1 Until %2 %3 for Alert Titled: %4?")
                     .arg(count, DateText::dateText(current.AlertEndDate), current.AlertEndTime,
                          current.AlertTitle),
                 QStringLiteral("Are You Sure?")))
            return std::nullopt;
    }
    if (!store(input, true))
        return std::nullopt;
    return current.AlertDate;
}

std::optional<QDate> AlertSave::saveOneTimeAlert(const AlertInput &input)
{
    if (!ValidateOneTimeAlert(input))
        return std::nullopt;
    const bool changing = changedInPlace(input.opened, false);
    CurrentAlertValues values = startValues(input, changing);
    values.MultiAlert = false;
    SetCurrentAlert(m_record, !changing, values);

    if (!store(input, false))
        return std::nullopt;
    return startDay(input);
}

// Writes the alert as the save filled it: in place of the opened alert, or as a new row
// in place of an opened alert of the other kind, whose old row goes only with the insert,
// after the last question (and leaves the month's and today's alerts as a delete does). The rules
// are checked again with the write, in one transaction: another program may have stored a clashing
// alert while the questions waited. False, nothing written, when it has.
bool AlertSave::store(const AlertInput &input, bool multiAlert)
{
    const OpenedAlert &opened = input.opened;
    WriteTransaction transaction(m_state.db);
    if (refusedAsClash(input, multiAlert))
        return false;
    const bool replacing = opened.ModifyMode == 1 && !changedInPlace(opened, multiAlert);
    if (replacing)
        m_state.db.replaceAlert(opened.MultiAlert, opened.RecNo, m_record);
    else if (multiAlert)
        SaveRecurringAlert(m_state.db, m_record);
    else
        SaveOneTimeAlert(m_state.db, m_record);
    transaction.commit();
    if (replacing) {
        m_state.TodaysAlerts.remove(opened.Key);
        m_state.MonthAlerts.remove(opened.Key);
    }
    return true;
}

std::optional<QDateTime> AlertSave::titledStart(const AlertInput &input)
{
    if (input.title.isEmpty()) {
        inform(QStringLiteral("Please Enter an Alert Title"), QStringLiteral("No Title Specified"));
        return std::nullopt;
    }
    return readMoment(input.startDate, input.startTime, Field::Start);
}

std::optional<QDateTime> AlertSave::readMoment(const QString &date, const QString &time,
                                               Field field)
{
    const QString text = date + QLatin1Char(' ') + time;
    if (const auto moment = DateText::read(text))
        return moment;
    const bool start = field == Field::Start;
    inform(QStringLiteral("The %1 date and time \"%2\" cannot be read as a date and time. "
                          "Pick the %1 date again.")
               .arg(start ? QStringLiteral("start") : QStringLiteral("end"), text),
           start ? QStringLiteral("Unreadable Start Date") : QStringLiteral("Unreadable End Date"));
    return std::nullopt;
}

bool AlertSave::isPast(const QDateTime &moment) const
{
    return moment < m_state.clock.now();
}

void AlertSave::inform(const QString &text, const QString &title)
{
    m_state.messageBoxes.show(text, title, MessageBoxes::Icon::Information,
                              MessageBoxes::Buttons::Ok);
}

bool AlertSave::ask(const QString &text, const QString &title)
{
    return m_state.messageBoxes.show(text, title, MessageBoxes::Icon::Question,
                                     MessageBoxes::Buttons::YesNo) == MessageBoxes::Answer::Yes;
}
