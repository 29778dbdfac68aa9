#include "DesktopSession.h"

#include "notify/SnoozeChoices.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"

DesktopSession::DesktopSession(SharedState &state, TrayService &trayService, quint32 programIcon,
                               WindowOpener &opener, const QString &imagesDir)
    : m_state(state), m_programIcon(programIcon), m_calendar(state),
      m_storeWatch(state, m_calendar), m_timer(state,
                                               [this] {
                                                   if (m_everyTick)
                                                       m_everyTick();
                                                   return m_storeWatch.refresh();
                                               }),
      m_router(trayService, programIcon, state.messageBoxes, opener, *this),
      m_window(state, m_calendar, m_storeWatch, m_router, m_timer, opener, imagesDir),
      m_folderSync(state)
{
    connect(&m_timer, &DueAlertTimer::announce, &m_router, &AnnouncementRouter::announce);
    // Kept as told once on the screen, never before: one still waiting its turn when the
    // program ends is told at the next start.
    connect(&m_router, &AnnouncementRouter::told, this, [this](const Announcement &told) {
        m_timer.told(told);
        // A snooze told is over: its line leaves the day cell it was marked in.
        if (told.kind == Announcement::Kind::Snoozed || told.kind == Announcement::Kind::Missed)
            m_storeWatch.refill();
    });
    connect(&m_router, &AnnouncementRouter::snoozeChosen, this, &DesktopSession::snooze);
    connect(&m_window, &frmMonthView::snoozeChosen, this,
            [this](const AlertRecord &alert, int choice) {
                snoozeShownAlert(alert, snoozeChoices().at(choice));
            });
    connect(&m_window, &frmMonthView::activated, &m_timer, &DueAlertTimer::start);
    connect(&m_calendar, &MonthCalendar::populated, this,
            [this] { m_router.sysTray().setToolTip(m_calendar.model().tooltip); });
    // Every write of the store ends with a refill, today's alerts included whichever month
    // is shown; before load() shows a month, a fill does nothing.
    connect(&m_state.db, &AlertDb::alertsChanged, this, [this] { m_storeWatch.refill(); });
    // The folder's sync writes through a connection of its own, on its own thread.
    connect(&m_folderSync, &VdirAutoSync::synced, this, [this](const SyncResult &result) {
        if (result.changedStore())
            m_storeWatch.refill();
    });
}

DesktopSession::~DesktopSession() = default;

void DesktopSession::load(const QString &startNote)
{
    m_window.load();
    m_router.sysTray().setToolTip(QStringLiteral("You Have 0 Alerts Today"));
    m_router.sysTray().setIconHandle(m_programIcon);
    QString firstBalloon = QStringLiteral("Click Here to See This Month's Calendar");
    if (!startNote.isEmpty())
        firstBalloon += QLatin1Char('\n') + startNote;
    // A click on it opens today's cell, with no alert beside it.
    Announcement started{Announcement::Kind::Started,
                         QStringLiteral("Chimewell is Now Activated"),
                         firstBalloon,
                         {}};
    started.alert.AlertDate = m_state.clock.today();
    m_router.announce(started);
}

void DesktopSession::snoozeShownAlert(const AlertRecord &alert, const SnoozeChoice &choice)
{
    const auto time = DateText::readTime(alert.AlertTime);
    const QDateTime due =
        time ? QDateTime(alert.AlertDate, QTime(time->hour(), time->minute()), Qt::UTC)
             : QDateTime();
    if (!due.isValid() || due > m_state.clock.now()) {
        m_state.messageBoxes.show(QStringLiteral("Only an alert that has come due can be "
                                                 "snoozed; this one was not."),
                                  QStringLiteral("Alert Not Snoozed"),
                                  MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
        return;
    }
    Announcement shown{Announcement::Kind::Due, alert.AlertTitle, alert.AlertContent, alert};
    shown.occurrences = {{alert.MultiAlert, alert.RecNo, due}};
    snooze(shown, choice);
}

void DesktopSession::snooze(const Announcement &announcement, const SnoozeChoice &choice)
{
    int kept = 0;
    const QDateTime until = snoozedUntil(choice, m_state.clock.now());
    if (!attemptUserAction(m_state.messageBoxes, QStringLiteral("The alert was not snoozed"),
                           QStringLiteral("Alert Not Snoozed"),
                           [&] { kept = snoozeAnnouncement(m_state.db, announcement, until); }))
        return;
    if (kept == 0)
        m_state.messageBoxes.show(QStringLiteral("The alert was changed or deleted since it was "
                                                 "announced, so it was not snoozed."),
                                  QStringLiteral("Alert Not Snoozed"),
                                  MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    // The day cell shows the alert at its new time.
    m_storeWatch.refill();
}
