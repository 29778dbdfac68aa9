#pragma once

#include <QObject>

class AnnouncementRouter;
class FileDialogs;
class QWidget;
struct SharedState;

// The tray menu's Import Alerts... and Export Alerts...: a file dialog, the import or the
// export, and its report in a box. Every failure is told in a box and leaves the program
// running.
class AlertFileActions : public QObject
{
    Q_OBJECT
public:
    // The state, the router and the dialogs must outlive it; dialogParent may be null.
    AlertFileActions(SharedState &state, AnnouncementRouter &router, FileDialogs &dialogs,
                     QWidget *dialogParent);

    void importAlerts();
    void exportAlerts();

    // The most event lines an import's box lists; the rest are counted.
    static constexpr int linesShown = 15;

private:
    SharedState &m_state;
    FileDialogs &m_dialogs;
    QWidget *m_dialogParent;
};
