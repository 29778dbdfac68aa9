#include "DesktopProgram.h"

#include "CommandLine.h"
#include "DesktopApplication.h"
#include "DesktopStart.h"
#include "ModalWindowOpener.h"
#include "ProgramPaths.h"
#include "QtMessageBoxes.h"
#include "gui/editor/frmSetAlert.h"
#include "gui/monthview/frmMonthView.h"
#include "gui/tray/ProgramIcon.h"
#include "gui/tray/QtTrayService.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/SharedState.h"

#include <QApplication>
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
    ModalWindowOpener opener;
    frmMonthView window(state, tray, tray.registerIcon(ProgramIcon::icon()), opener, trayAvailable);
    window.setWindowIcon(ProgramIcon::icon());
    // Made when opened, with a fresh model that its first activation fills from CurrentAlert.
    opener.registerWindow(WindowOpener::Window::Editor, [&state, &window] {
        return std::make_unique<frmSetAlert>(
            state, ProgramPaths::imagesDir(),
            [&window](QDate anchor) { window.calendar().showMonthOf(anchor); }, &window);
    });

    window.load();
    if (!trayAvailable())
        window.show(); // with nowhere to hide, the calendar stays in reach
    window.timer().start();
    const int code = QApplication::exec();
    app.setMessageBoxes(nullptr);
    return code;
}
