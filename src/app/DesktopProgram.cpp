#include "DesktopProgram.h"

#include "DesktopApplication.h"
#include "DesktopStart.h"
#include "ModalWindowOpener.h"
#include "QtMessageBoxes.h"
#include "app/terminal/CommandLine.h"
#include "app/terminal/ProgramPaths.h"
#include "desktop/DesktopSession.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/ProgramIcon.h"
#include "gui/common/ReadablePalette.h"
#include "gui/editor/frmSetAlert.h"
#include "gui/ical/AlertFileActions.h"
#include "gui/manager/frmAlertMgr.h"
#include "gui/monthview/frmAbout.h"
#include "gui/tray/DesktopNotifications.h"
#include "gui/tray/QtTrayService.h"
#include "gui/tray/TrayHostWatch.h"
#include "notify/AutostartEntry.h"
#include "notify/StartAtLogin.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "sync/VdirAutoSync.h"

#include <QApplication>

int runDesktopProgram(DesktopApplication &app, const CommandLine &line, QTextStream &err)
{
    QApplication::setQuitOnLastWindowClosed(false); // the program lives on in the tray
    QApplication::setApplicationName(QStringLiteral("Chimewell"));
    QApplication::setPalette(readablePalette(QApplication::palette()));
    // One icon for the tray and the windows, so that each size is drawn once, when it is
    // first needed. It is not every window's default: the tray's own windows (the icon's,
    // the balloon's) are never in a task bar and would have every size drawn for nothing.
    const QIcon programIcon = ProgramIcon::icon();
    QtMessageBoxes desktopBoxes(programIcon);
    MessageBoxes &boxes = desktopBoxes;
    app.setMessageBoxes(&boxes);

    const ProgramPaths::Layout layout = ProgramPaths::layout();
    const QString dataDir = ProgramPaths::dataDir(line.dataDir);
    const DesktopStart start = openDesktopStore(dataDir, boxes, err);
    if (!start.db)
        return start.exitCode;
    const AutostartEntry autostart(AutostartEntry::Folders::fromEnvironment(),
                                   ProgramPaths::startCommand(dataDir));

    const SystemClock clock;
    SharedState state(*start.db, clock, boxes);
    const TrayHostWatch trayHosts;
    DesktopNotifications notifications;
    notifications.setApplication(QStringLiteral("Chimewell"), programIcon.pixmap(48).toImage());
    QtTrayService tray(trayHosts, notifications);
    ModalWindowOpener opener;
    const QString images = layout.imagesDir;
    DesktopSession session(state, tray, tray.registerIcon(programIcon), opener, images);
    SingleInstance &instance = *start.instance;
    session.setEveryTick([&instance] { instance.recheck(); });
    frmMonthView &window = session.window();
    window.setWindowIcon(programIcon);
    // Children of the calendar window, so that they stay out of the task bar. Each is made
    // when opened; the editor takes the alert it is opened on as CurrentAlert, its input.
    opener.registerEditor([&](const AlertRecord &alert) {
        state.CurrentAlert = alert;
        return std::make_unique<frmSetAlert>(
            state, images, [&session](QDate anchor) { session.calendar().showMonthOf(anchor); },
            &window);
    });
    opener.registerWindow(WindowOpener::Window::Manager, [&] {
        return std::make_unique<frmAlertMgr>(
            state, opener, [&window] { window.refill(); }, images, &window);
    });
    opener.registerWindow(WindowOpener::Window::About,
                          [&] { return std::make_unique<frmAbout>(images, &window); });
    QtFileDialogs fileDialogs;
    AlertFileActions alertFiles(state, session.router(), fileDialogs, nullptr);

    StartAtLogin &startAtLogin = session.router().startAtLogin();
    startAtLogin.setEntry(autostart);
    // An installed copy is there to be running: its first start on its usual data folder
    // has it start at every login, unless the user chose, and says so. A start on another
    // folder (a trial) never changes the entry; a copy in its build folder starts at login
    // only when asked.
    QString startNote;
    if (layout.copy == ProgramPaths::Copy::Installed && start.storeCreated)
        startNote = startAtLogin.atFirstStart(dataDir, ProgramPaths::isDefaultDataDir(dataDir));
    session.load(startNote);
    if (!tray.trayPresent())
        window.show(); // with nowhere to hide, the calendar stays in reach
    session.start();
    const int code = QApplication::exec();
    app.setMessageBoxes(nullptr);
    return code;
}
