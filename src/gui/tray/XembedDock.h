#pragma once

#include <QIcon>
#include <QSystemTrayIcon>
#include <QWidget>

// The program's icon docked by its own hand in an XEmbed tray, for a process whose
// toolkit icons go to StatusNotifier hosts: the toolkit settles that once per process,
// and the desktop may since have changed to a tray that only docks windows. Clicks come as
// the toolkit's activation reasons; the icon has no balloon of its own.
class XembedDock : public QWidget
{
    Q_OBJECT

public:
    XembedDock();

    void setIcon(const QIcon &icon);
    // Asks the tray that owns the screen's selection to take the icon in; false off X11 or
    // without a tray.
    bool dock();

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QIcon m_icon;
};
