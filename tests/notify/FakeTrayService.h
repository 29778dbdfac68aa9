#pragma once

#include "notify/TrayService.h"

#include <QList>
#include <QString>
#include <QStringList>

// Keeps what the tray would show, logs the operations in order, and lets a test play the
// tray's part: send notification numbers, choose menu entries, refuse a balloon, and come
// and go. Without a tray (present false) every balloon is reported as not shown.
class FakeTrayService final : public TrayService
{
public:
    struct Balloon {
        QString title;
        QString text;
        qint32 icon;
        qint32 timeoutMs;
    };

    explicit FakeTrayService(bool balloons = true) : m_balloons(balloons) {}

    bool balloonCapable() const override { return m_balloons; }
    bool trayPresent() const override { return present; }
    void addIcon(const QString &tip, quint32 handle) override
    {
        calls << QStringLiteral("addIcon");
        toolTip = tip;
        icon = handle;
    }
    void setToolTip(const QString &tip) override
    {
        calls << QStringLiteral("setToolTip");
        toolTip = tip;
    }
    void setIcon(quint32 handle) override
    {
        calls << QStringLiteral("setIcon");
        icon = handle;
    }
    void showBalloon(const QString &title, const QString &text, qint32 kind, qint32 timeoutMs,
                     bool snoozable) override
    {
        calls << QStringLiteral("showBalloon");
        if (!present) {
            reportBalloonNotShown();
            return;
        }
        balloons.append({title, text, kind, timeoutMs});
        lastSnoozable = snoozable;
    }
    void deleteIcon() override { calls << QStringLiteral("deleteIcon"); }
    void setMenu(const QList<MenuEntry> &entries, int defaultIndex) override
    {
        menu = entries;
        menuDefault = defaultIndex;
    }
    void popUpMenu() override { calls << QStringLiteral("popUpMenu"); }

    void send(int message) { notify(message); }
    void choose(int index) { chooseMenuEntry(index); }
    // The index of the menu's entry with this caption; -1 when there is none.
    int indexOf(const QString &caption) const
    {
        for (int i = 0; i < menu.size(); ++i) {
            if (menu[i].caption == caption)
                return i;
        }
        return -1;
    }
    // The user opens the menu (the tray asks the program to bring it up to date first).
    void openMenu() { reportMenuAboutToShow(); }
    // The desktop refused the last balloon.
    void refuseBalloon() { reportBalloonNotShown(); }
    void setPresent(bool tray)
    {
        present = tray;
        reportTrayPresence(tray);
    }

    bool present = true;
    QStringList calls;
    QString toolTip;
    quint32 icon = 0;
    QList<Balloon> balloons;
    bool lastSnoozable = false; // whether the last balloon offered a snooze
    QList<MenuEntry> menu;
    int menuDefault = -1;

private:
    bool m_balloons;
};
