#pragma once

#include "ExpiredAlertCleanUp.h"
#include "ManagerColumns.h"
#include "ManagerRow.h"
#include "store/AlertRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct SharedState;

// Everything of the alert manager window but its widgets: the list of one kind of alert
// with its columns, rows, sort and selection, the text of the selected alert, and the
// actions on it. While the manager is open, MonthAlerts holds the alerts of its list.
// Operations that read or write the store throw StoreError when it fails.
class AlertManagerModel : public QObject
{
    Q_OBJECT
public:
    enum class DeleteOutcome { NothingSelected, Declined, Deleted, AlreadyGone, Failed };

    // openEditor opens the editor modally on an alert and returns, when it has closed, the
    // alert it stored (nothing when it stored none); populateTheCalendar refills the main
    // window's grid. Either may be empty.
    using OpenEditor = std::function<std::optional<AlertRecord>(const AlertRecord &alert)>;
    AlertManagerModel(SharedState &state, OpenEditor openEditor,
                      std::function<void()> populateTheCalendar, QObject *parent = nullptr);

    // The key of the column the lists are sorted by ("AlertDate" at start; empty after a
    // click on a column that sorts by nothing) and its direction (descending at start).
    const QString &SortColumn() const { return m_SortColumn; }
    bool SortDescending() const { return m_SortDescending; }
    // Sets the order of the next fill, as the command line asks for it.
    void setSort(const QString &sortColumn, bool descending);
    // The kind shown: 0 one-time alerts, 1 recurring alerts.
    int OpAlertType() const { return m_OpAlertType; }
    // Three columns, or eight while the recurring list has been filled with rows.
    const QList<ManagerColumn> &columns() const { return m_columns; }
    const QList<ManagerRow> &rows() const { return m_rows; }
    int selectedRow() const { return m_selectedRow; } // -1: none
    const QString &txtContent() const { return m_txtContent; }
    // The alert of the selected row, as the editor is opened on it.
    const AlertRecord &chosenAlert() const { return m_chosen; }
    ExpiredAlertCleanUp &cleanUp() { return m_cleanUp; }

    // The window is shown: fills the one-time list. Modify runs this fill itself after the
    // editor closes, so the window calls it only on its first activation.
    void Activate();
    // The window closes: refills the grid, which gives MonthAlerts back to the calendar.
    void Unload();

    void PopulateAlertList(const QString &sortColumn);
    void PopulateMultiList(const QString &sortColumn);

    // A click on row `row`: selects it and makes its alert the chosen one.
    void rowClick(int row);
    // A click on the header of column `column`: a column that sorts refills the list in
    // its order, with the alert chosen before still chosen.
    void columnClick(int column);
    // OpAlertType(index) becomes selected without a fill (the keyboard's way).
    void selectOpAlertType(int index);
    // A mouse release on OpAlertType(index): selects it and fills its list.
    void opAlertTypeMouseUp(int index);
    // imgModify: opens the editor on the chosen alert, then shows the list again with the
    // same alert selected; after a save, the list of the stored alert's kind with it
    // selected.
    void modifyAlert();
    // imgDelete: asks, deletes the alert the question names, refills the list. A store
    // that fails is told in a box of its own, and the list stays as it was.
    DeleteOutcome deleteAlert();

signals:
    // The columns and rows were replaced (no row is selected yet).
    void listFilled();
    void selectionChanged(int row);
    void txtContentChanged(const QString &text);
    void opAlertTypeChanged(int index);

private:
    void refillShownList();
    // Every fill sorts an empty SortColumn by AlertDate; a key outside the list's columns
    // sorts by AlertDate too.
    AlertDb::SortColumn sortColumnOfFill(const QString &sortColumn);
    // Empties the list and MonthAlerts; gives MonthAlerts the rows' alerts, selects the
    // first row and loads it, if there are any.
    void clearRows();
    void showRows(QList<ManagerRow> rows);
    void selectRow(int row);
    // Selects the row filed under the tag, if the list has one, and makes its alert the
    // chosen one.
    void chooseRow(const QString &tag);
    void setTxtContent(const QString &text);

    SharedState &m_state;
    OpenEditor m_openEditor;
    std::function<void()> m_populateTheCalendar;
    QString m_SortColumn = QStringLiteral("AlertDate");
    bool m_SortDescending = true;
    int m_OpAlertType = 0;
    QList<ManagerColumn> m_columns;
    QList<ManagerRow> m_rows;
    int m_selectedRow = -1;
    QString m_txtContent;
    AlertRecord m_chosen;
    ExpiredAlertCleanUp m_cleanUp;
};
