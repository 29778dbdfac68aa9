#include "DesktopProgram.h"

#include "CommandLine.h"
#include "DesktopApplication.h"
#include "ModalWindowOpener.h"
#include "ProgramPaths.h"
#include "QtMessageBoxes.h"
#include "SingleInstance.h"
#include "gui/monthview/frmMonthView.h"
#include "gui/tray/ProgramIcon.h"
#include "gui/tray/QtTrayService.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/SharedState.h"

#include <QApplication>
#include <QSystemTrayIcon>

int runDesktopProgram(DesktopApplication &app, const CommandLine &line)
{
    QApplication::setQuitOnLastWindowClosed(false); // the program lives on in the tray
    QApplication::setApplicationName(QStringLiteral("Chimewell"));
    QApplication::setWindowIcon(ProgramIcon::icon());
    QtMessageBoxes desktopBoxes;
    MessageBoxes &boxes = desktopBoxes;
    app.setMessageBoxes(&boxes);

    const QString dataDir = ProgramPaths::dataDir(line.dataDir);
    const SingleInstance instance(dataDir);
    if (!instance.isFirst()) {
        boxes.show(QStringLiteral("Chimewell is Already Running"), QStringLiteral("Chimewell"),
                   MessageBoxes::Icon::Information);
        return 0;
    }

    std::unique_ptr<AlertDb> db;
    try {
        db = std::make_unique<AlertDb>(ProgramPaths::storePath(dataDir));
    } catch (const StoreError &e) {
        boxes.show(QString::fromUtf8(e.what()), QStringLiteral("Chimewell Cannot Start"),
                   MessageBoxes::Icon::Critical);
        return 1;
    }

    const SystemClock clock;
    SharedState state(*db, clock, boxes);
    QtTrayService tray;
    const auto trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    ModalWindowOpener opener;
    frmMonthView window(state, tray, tray.registerIcon(ProgramIcon::icon()), opener, trayAvailable);
    window.setWindowIcon(ProgramIcon::icon());

    window.load();
    if (!trayAvailable())
        window.show(); // with nowhere to hide, the calendar stays in reach
    window.timer().start();
    const int code = QApplication::exec();
    app.setMessageBoxes(nullptr);
    return code;
}
