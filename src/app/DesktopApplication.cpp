#include "DesktopApplication.h"

#include "store/AlertDb.h"
#include "store/MessageBoxes.h"

#include <exception>

DesktopApplication::DesktopApplication(int &argc, char **argv) : QApplication(argc, argv) {}

// Every handler that touches the store catches its own errors and tells them once, and the
// due-alert timer schedules its next tick before it does anything that can fail. This catch
// is only the last backstop for a fault that slipped past them: an exception that leaves an
// event handler would otherwise end the program, and every announcement with it. It tells
// the cause and drops the one event that met it; the program goes on.
bool DesktopApplication::notify(QObject *receiver, QEvent *event)
{
    QString text;
    QString title = QStringLiteral("Chimewell Error");
    try {
        return QApplication::notify(receiver, event);
    } catch (const StoreError &e) {
        text = QString::fromUtf8(e.what());
        title = QStringLiteral("Chimewell Store Error");
    } catch (const std::exception &e) {
        text = QStringLiteral("Chimewell met an unexpected error and went on: %1")
                   .arg(QString::fromUtf8(e.what()));
    } catch (...) {
        text = QStringLiteral("Chimewell met an unexpected error and went on.");
    }
    if (m_boxes)
        m_boxes->show(text, title, MessageBoxes::Icon::Critical);
    return false;
}
