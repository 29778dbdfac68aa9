#include "DesktopProgram.h"

#include "CommandLine.h"
#include "DesktopApplication.h"
#include "DesktopStart.h"
#include "ProgramPaths.h"
#include "QtMessageBoxes.h"
#include "calendar/frmMonthView.h"
#include "notify/DueAlertTimer.h"
#include "notify/ProgramIcon.h"
#include "notify/QtTrayService.h"
#include "notify/frmSysTray.h"
#include "store/Clock.h"
#include "store/SharedState.h"

#include <QApplication>
#include <QSessionManager>
#include <QSystemTrayIcon>

int runDesktopProgram(DesktopApplication &app, const CommandLine &line, QTextStream &err)
{
    QApplication::setQuitOnLastWindowClosed(false); // the program lives on in the tray
    QApplication::setApplicationName(QStringLiteral("Chimewell"));
    QApplication::setWindowIcon(ProgramIcon::icon());
    QtMessageBoxes desktopBoxes;
    MessageBoxes &boxes = desktopBoxes;
    app.setMessageBoxes(&boxes);

    const DesktopStart start = openDesktopStore(ProgramPaths::dataDir(line.dataDir), boxes, err);
    if (!start.db)
        return start.exitCode;

    const SystemClock clock;
    SharedState state(*start.db, clock, boxes);
    QtTrayService tray;
    const auto trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    frmMonthView window(state, tray, tray.registerIcon(ProgramIcon::icon()), trayAvailable);
    window.setWindowIcon(ProgramIcon::icon());

    // Logging off or shutting down may end the program; its icon goes first.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.allowSessionEnd(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window,
                     [&window] { window.sysTray().RemoveSystraIcon(); });

    window.load();
    if (!trayAvailable())
        window.show(); // with nowhere to hide, the calendar stays in reach
    window.timer().start();
    const int code = QApplication::exec();
    app.setMessageBoxes(nullptr);
    return code;
}
