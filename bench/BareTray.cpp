// The yardstick of the program's start-up: a Qt program that does nothing but put an icon in
// the notification area and show one balloon from it.

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BareTray"));

    // A disc on a transparent square, so that the icon differs from the tray behind it.
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd9, 0x94, 0x1e));
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.end();

    QSystemTrayIcon icon{QIcon(picture)};
    icon.setToolTip(QStringLiteral("Bare tray"));
    icon.show();
    icon.showMessage(QStringLiteral("Bare tray"), QStringLiteral("Started"),
                     QSystemTrayIcon::Information, 300000);
    return QApplication::exec();
}
