#include "DesktopApplication.h"

#include "store/AlertDb.h"
#include "store/MessageBoxes.h"

DesktopApplication::DesktopApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool DesktopApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const StoreError &e) {
        if (m_boxes)
            m_boxes->show(QString::fromUtf8(e.what()), QStringLiteral("Chimewell Store Error"),
                          MessageBoxes::Icon::Critical);
        return false;
    }
}
