#pragma once

#include "notify/TrayService.h"

#include <QList>
#include <QString>
#include <QStringList>

// Keeps what the tray would show, logs the operations in order, and lets a test play the
// tray's part: send notification numbers and choose menu entries.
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
    void showBalloon(const QString &title, const QString &text, qint32 kind,
                     qint32 timeoutMs) override
    {
        calls << QStringLiteral("showBalloon");
        balloons.append({title, text, kind, timeoutMs});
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

    QStringList calls;
    QString toolTip;
    quint32 icon = 0;
    QList<Balloon> balloons;
    QList<MenuEntry> menu;
    int menuDefault = -1;

private:
    bool m_balloons;
};
