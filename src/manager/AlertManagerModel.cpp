/*
 * Backs the alert manager list: one-time or recurring alerts read from the store in the chosen
 * order, a selected row whose alert is loaded into m_chosen and its text, and the edit and delete
 * actions. Each fill reads the store first, then clears the rows and MonthAlerts; showRows puts
 * each row's alert back into MonthAlerts and clicks the first row. m_OpAlertType, 0 for one-time
 * and 1 for recurring, decides which list refillShownList fills after a sort, an edit or a delete.
 */
#include "AlertManagerModel.h"

#include "AlertDeletion.h"
#include "store/AlertRecord.h"
#include "store/DateText.h"
#include "store/MessageBoxes.h"
#include "store/Moment.h"
#include "store/SharedState.h"

namespace {

QString hourMinute(const QString &time)
{
    return DateText::format(time, QStringLiteral("HH:NN"));
}

} // namespace

AlertManagerModel::AlertManagerModel(SharedState &state, OpenEditor openEditor,
                                     std::function<void()> populateTheCalendar, QObject *parent)
    : QObject(parent), m_state(state), m_openEditor(std::move(openEditor)),
      m_populateTheCalendar(std::move(populateTheCalendar)), m_columns(ManagerColumns::common()),
      m_cleanUp(state, m_populateTheCalendar, [this] { refillShownList(); })
{
}

void AlertManagerModel::setSort(const QString &sortColumn, bool descending)
{
    m_SortColumn = sortColumn;
    m_SortDescending = descending;
}

void AlertManagerModel::Activate()
{
    PopulateAlertList(m_SortColumn);
}

void AlertManagerModel::Unload()
{
    // An empty function is skipped.
    if (m_populateTheCalendar)
        m_populateTheCalendar();
}

AlertDb::SortColumn AlertManagerModel::sortColumnOfFill(const QString &sortColumn)
{
    // An empty sort column becomes AlertDate, so later column clicks compare against a real key; a
    // name sortColumnOf does not know also sorts by AlertDate.
    if (m_SortColumn.isEmpty())
        m_SortColumn = QStringLiteral("AlertDate");
    return ManagerColumns::sortColumnOf(sortColumn.isEmpty() ? m_SortColumn : sortColumn)
        .value_or(AlertDb::SortColumn::AlertDate);
}

void AlertManagerModel::clearRows()
{
    m_rows.clear();
    m_selectedRow = -1;
    // MonthAlerts is emptied with the rows because showRows fills it again from the rows.
    m_state.MonthAlerts.clear();
}

void AlertManagerModel::showRows(QList<ManagerRow> rows)
{
    m_rows = std::move(rows);
    for (const ManagerRow &row : std::as_const(m_rows))
        m_state.MonthAlerts.add(row.Tag, row.alert);
    emit listFilled();
    // Clicking row 0 loads its alert into m_chosen and the text; an empty list keeps the selection
    // at -1 left by clearRows.
    if (!m_rows.isEmpty())
        rowClick(0);
}

void AlertManagerModel::PopulateAlertList(const QString &sortColumn)
{
    // Read first: a store that fails leaves the list as it was.
    const auto stored =
        m_state.db.oneTimeAlertsSorted(sortColumnOfFill(sortColumn), m_SortDescending);
    // Back to the common columns, dropping the recurring-only ones a recurring fill added.
    m_columns = ManagerColumns::common();
    clearRows();
    // A one-time fill always switches the type to 0, whoever called it.
    selectOpAlertType(0);
    QList<ManagerRow> rows;
    for (const OneTimeAlertRow &row : stored)
        rows.append(managerRowOf(row));
    showRows(std::move(rows));
}

void AlertManagerModel::PopulateMultiList(const QString &sortColumn)
{
    const auto stored =
        m_state.db.recurringAlertsSorted(sortColumnOfFill(sortColumn), m_SortDescending);
    clearRows();
    // An empty list keeps the columns it had.
    if (!stored.isEmpty() && m_columns.size() == ManagerColumns::common().size())
        m_columns += ManagerColumns::recurringOnly();
    QList<ManagerRow> rows;
    for (const RecurringAlertRow &row : stored)
        rows.append(managerRowOf(row));
    showRows(std::move(rows));
}

void AlertManagerModel::rowClick(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    selectRow(row);
    // The row's own alert: MonthAlerts may have been refilled by the calendar since the
    // list was filled.
    const clsAlert &alert = *m_rows.at(row).alert;
    CurrentAlertValues v;
    v.ModifyMode = qint64(1);
    v.AlertMonth = qint64(alert.AlertDate.month());
    v.AlertYear = qint64(alert.AlertDate.year());
    v.AlertDate = alert.AlertDate;
    // A one-time alert with no valid end date gets zeroDate().
    v.AlertEndDate = alert.AlertEndDate.isValid() ? alert.AlertEndDate : zeroDate();
    v.AlertTime = hourMinute(alert.AlertTime);
    v.AlertTitle = alert.AlertTitle;
    v.AlertContent = alert.Content;
    v.RecNo = qint64(alert.RecNo);
    v.MultiAlert = alert.MultiAlert;
    // Only recurring alerts fill end time, interval and frequency; a one-time alert leaves them as
    // the defaults.
    if (alert.MultiAlert) {
        v.AlertEndTime = hourMinute(alert.AlertEndTime);
        v.AlertInterval = qint64(alert.AlertInterval);
        v.AlertFrequency = qint64(alert.AlertFrequency);
    }
    SetCurrentAlert(m_chosen, true, v);
    setTxtContent(m_chosen.AlertContent);
}

void AlertManagerModel::columnClick(int column)
{
    if (column < 0 || column >= m_columns.size())
        return;
    const QString key = m_columns.at(column).key;
    // A new column sorts by it in the current direction; the same column again flips the
    // direction, so AlertDate ascending clicked on AlertDate becomes descending.
    if (key != m_SortColumn)
        m_SortColumn = key;
    else
        m_SortDescending = !m_SortDescending;
    // "Every", "Time Period" and the hidden column sort nothing now; the next fill sorts
    // by AlertDate.
    if (key.isEmpty())
        return;
    // The alert chosen stays chosen in its new place.
    const QString chosenTag = m_selectedRow >= 0 ? m_rows.at(m_selectedRow).Tag : QString();
    refillShownList();
    if (!chosenTag.isEmpty())
        chooseRow(chosenTag);
}

void AlertManagerModel::selectOpAlertType(int index)
{
    // Only 0 and 1 are types, and choosing the shown one emits nothing.
    if ((index != 0 && index != 1) || index == m_OpAlertType)
        return;
    m_OpAlertType = index;
    emit opAlertTypeChanged(index);
}

void AlertManagerModel::opAlertTypeMouseUp(int index)
{
    if (index != 0 && index != 1)
        return;
    selectOpAlertType(index);
    // The text is cleared first; the fill sets it again from the first row if there is one.
    setTxtContent(QString());
    if (index == 1)
        PopulateMultiList(m_SortColumn);
    else
        PopulateAlertList(m_SortColumn);
}

void AlertManagerModel::modifyAlert()
{
    if (m_selectedRow < 0)
        return;
    const AlertRecord chosen = m_chosen;
    const QString chosenTag = m_rows.at(m_selectedRow).Tag;
    // With no editor, stored is empty and the list is refilled anyway, keeping the row chosen
    // before.
    const std::optional<AlertRecord> stored = m_openEditor ? m_openEditor(chosen) : std::nullopt;
    // A stored alert's Key is in the form of the Tags.
    const bool multiAlert = stored ? stored->MultiAlert : chosen.MultiAlert;
    // An edit can turn a one-time alert into a recurring one or back, so the list shown follows
    // the stored kind.
    if (multiAlert) {
        PopulateMultiList(m_SortColumn);
        selectOpAlertType(1);
    } else {
        PopulateAlertList(m_SortColumn);
        selectOpAlertType(0);
    }
    // A tag not found leaves the first row selected by the fill.
    chooseRow(stored ? stored->Key : chosenTag);
}

void AlertManagerModel::chooseRow(const QString &tag)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).Tag == tag) {
            rowClick(int(i));
            return;
        }
    }
}

AlertManagerModel::DeleteOutcome AlertManagerModel::deleteAlert()
{
    if (m_selectedRow < 0)
        return DeleteOutcome::NothingSelected;
    // The selected row's own alert: the question names it and the delete removes it.
    const clsAlert &alert = *m_rows.at(m_selectedRow).alert;
    // Copied now, so the question and the delete name this alert even if the list is refilled
    // while the question waits.
    const AlertDeletion named{alert.MultiAlert, alert.RecNo, alert.AlertTitle, alert.AlertTime};
    if (m_state.messageBoxes.show(named.managerQuestion(), AlertDeletion::questionTitle(),
                                  MessageBoxes::Icon::Question,
                                  MessageBoxes::Buttons::YesNo) != MessageBoxes::Answer::Yes)
        return DeleteOutcome::Declined;
    const AlertDeletion::Outcome outcome = named.run(m_state);
    // A failed delete returns before any refill, leaving list and calendar as they were.
    if (outcome == AlertDeletion::Outcome::Failed)
        return DeleteOutcome::Failed;
    // AlreadyGone refills too, since the row has left the store.
    if (m_populateTheCalendar)
        m_populateTheCalendar();
    setTxtContent(QString());
    refillShownList();
    return outcome == AlertDeletion::Outcome::Deleted ? DeleteOutcome::Deleted
                                                      : DeleteOutcome::AlreadyGone;
}

void AlertManagerModel::refillShownList()
{
    if (m_OpAlertType == 1)
        PopulateMultiList(m_SortColumn);
    else
        PopulateAlertList(m_SortColumn);
}

void AlertManagerModel::selectRow(int row)
{
    // Choosing the selected row again emits nothing.
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    emit selectionChanged(row);
}

void AlertManagerModel::setTxtContent(const QString &text)
{
    // An unchanged text emits nothing.
    if (text == m_txtContent)
        return;
    m_txtContent = text;
    emit txtContentChanged(text);
}
