/*
 * Carries out the router's import and export requests. Each one asks for a file through
 * FileDialogs and stops if none is chosen. It then runs CalendarFileImport or CalendarExport under
 * a wait cursor and shows the result, or the failure, in a message box. Exceptions are caught and
 * reported as failures.
 */
#include "AlertFileActions.h"

#include "gui/announce/AnnouncementRouter.h"
#include "gui/common/FileDialogs.h"
#include "ical/CalendarExport.h"
#include "ical/CalendarFileImport.h"
#include "ical/ImportReport.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QApplication>
#include <QDir>

namespace {

// One filter list serves both the open dialog and the save dialog.
const QString calendarFiles =
    QStringLiteral("iCalendar files (*.ics *.ical *.icalendar *.ifb);;All files (*)");

// The wait cursor while a file is read or written.
struct Busy {
    // The cursor is restored when the object is destroyed, including when an exception passes
    // through.
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

// The summary, then the events that did not come in plainly, as many as a box can hold.
QString importReportText(const CalendarFileImport &result)
{
    // The summary is the first line, so the check below lets lines grow to linesShown + 1. With
    // linesShown at 15, fifteen event lines are listed and the sixteenth and later are only
    // counted. Events that were imported without changes are neither listed nor counted.
    QStringList lines{ImportReport::summary(result.events, result.stored)};
    int left = 0;
    for (const EventPlan &event : result.events) {
        if (event.outcome == EventPlan::Outcome::Imported && event.changes.isEmpty())
            continue;
        if (lines.size() > AlertFileActions::linesShown)
            ++left;
        else
            lines << ImportReport::lineOf(event);
    }
    if (left > 0)
        lines << QStringLiteral("... and %1 more not imported as they are.").arg(left);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

AlertFileActions::AlertFileActions(SharedState &state, AnnouncementRouter &router,
                                   FileDialogs &dialogs, QWidget *dialogParent)
    : m_state(state), m_dialogs(dialogs), m_dialogParent(dialogParent)
{
    connect(&router, &AnnouncementRouter::importAlertsChosen, this,
            &AlertFileActions::importAlerts);
    connect(&router, &AnnouncementRouter::exportAlertsChosen, this,
            &AlertFileActions::exportAlerts);
}

void AlertFileActions::importAlerts()
{
    const QString path =
        m_dialogs.openFileName(m_dialogParent, QStringLiteral("Import Alerts"), calendarFiles);
    if (path.isEmpty())
        return;
    QString failure;
    try {
        // Held in an optional so the cursor can be restored before any box is shown; if an
        // exception is thrown, its destructor does the same.
        std::optional<Busy> busy(std::in_place);
        const CalendarFileImport result =
            CalendarFileImport::run(m_state, path, CalendarFileImport::Answer::ByAPerson);
        busy.reset();
        // Unreadable falls through to the failure box with the importer's own error; Declined
        // shows nothing.
        switch (result.status) {
        case CalendarFileImport::Status::Unreadable: failure = result.error; break;
        case CalendarFileImport::Status::Declined: return;
        case CalendarFileImport::Status::Done:
            m_state.messageBoxes.show(importReportText(result), QStringLiteral("Alerts Imported"),
                                      MessageBoxes::Icon::Information);
            return;
        }
    } catch (const std::exception &e) {
        failure =
            QStringLiteral("The alerts were not imported. %1").arg(QString::fromUtf8(e.what()));
    }
    // Reached only after an unreadable file or an exception.
    m_state.messageBoxes.show(failure, QStringLiteral("Alerts Not Imported"),
                              MessageBoxes::Icon::Critical);
}

void AlertFileActions::exportAlerts()
{
    // The suggested file sits in the home directory.
    const QString path = m_dialogs.saveFileName(
        m_dialogParent, QStringLiteral("Export Alerts"),
        QDir::home().filePath(QStringLiteral("Chimewell alerts.ics")), calendarFiles);
    if (path.isEmpty())
        return;
    CalendarExport::Result result;
    QString failure;
    try {
        // Scoped to the try block, so the wait cursor is gone before either box appears.
        const Busy busy;
        // writeFile reports failure as text; an empty string means success and fills result.
        failure = CalendarExport::writeFile(m_state.db, path, m_state.clock.now(), &result);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        m_state.messageBoxes.show(QStringLiteral("The alerts were not exported. %1").arg(failure),
                                  QStringLiteral("Alerts Not Exported"),
                                  MessageBoxes::Icon::Critical);
        return;
    }
    QStringList lines{
        QStringLiteral("%1 %2 exported to %3.")
            .arg(result.exported)
            .arg(result.exported == 1 ? QStringLiteral("alert was") : QStringLiteral("alerts were"))
            .arg(path)};
    // Any lines the export placed in result.left follow the count line.
    lines << result.left;
    m_state.messageBoxes.show(lines.join(QLatin1Char('\n')), QStringLiteral("Alerts Exported"),
                              MessageBoxes::Icon::Information);
}
