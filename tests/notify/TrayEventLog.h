/*
 * Records each signal of a frmSysTray as a line of text, such as "SysTrayMouseDown(1)",
 * "MenuClick(2,Key)" or "BalloonShow()", and appends it to events in the order the signals arrive,
 * so a test can compare what happened with an expected list. Two small factories build the
 * handlers, one for signals that carry a button number and one for signals with no arguments.
 * take() hands over the lines so far and leaves the list empty.
 */
#pragma once

#include "notify/frmSysTray.h"

#include <QObject>
#include <QStringList>

#include <utility>

// Every event of a tray component, written out in the order it was raised.
struct TrayEventLog {
    explicit TrayEventLog(frmSysTray &tray)
    {
        // The name is a string literal, so the pointer the handler keeps stays valid for as long
        // as the program runs.
        auto withButton = [this](const char *name) {
            return [this, name](int eButton) {
                events << QStringLiteral("%1(%2)").arg(name).arg(eButton);
            };
        };
        // For the signals that carry no value; the line ends in empty parentheses, so
        // "BalloonShow()".
        auto plain = [this](const char *name) {
            return [this, name] { events << QStringLiteral("%1()").arg(name); };
        };
        // Every connection uses m_context as its context object, so the connection is dropped when
        // the log is destroyed, even if the tray outlives it.
        QObject::connect(&tray, &frmSysTray::SysTrayMouseDown, &m_context,
                         withButton("SysTrayMouseDown"));
        QObject::connect(&tray, &frmSysTray::SysTrayMouseUp, &m_context,
                         withButton("SysTrayMouseUp"));
        QObject::connect(&tray, &frmSysTray::SysTrayMouseMove, &m_context,
                         plain("SysTrayMouseMove"));
        QObject::connect(&tray, &frmSysTray::SysTrayDoubleClick, &m_context,
                         withButton("SysTrayDoubleClick"));
        // Records the index and the key of the clicked item, in that order, separated by a comma
        // with no space.
        QObject::connect(&tray, &frmSysTray::MenuClick, &m_context,
                         [this](int lIndex, const QString &sKey) {
                             events << QStringLiteral("MenuClick(%1,%2)").arg(lIndex).arg(sKey);
                         });
        QObject::connect(&tray, &frmSysTray::BalloonShow, &m_context, plain("BalloonShow"));
        QObject::connect(&tray, &frmSysTray::BalloonHide, &m_context, plain("BalloonHide"));
        QObject::connect(&tray, &frmSysTray::BalloonTimeOut, &m_context, plain("BalloonTimeOut"));
        QObject::connect(&tray, &frmSysTray::BalloonClicked, &m_context, plain("BalloonClicked"));
        QObject::connect(&tray, &frmSysTray::BalloonSnoozeChosen, &m_context,
                         plain("BalloonSnoozeChosen"));
        QObject::connect(&tray, &frmSysTray::MenuAboutToShow, &m_context, plain("MenuAboutToShow"));
        QObject::connect(&tray, &frmSysTray::BalloonHeld, &m_context, [this](bool bHeld) {
            events << QStringLiteral("BalloonHeld(%1)").arg(bHeld);
        });
    }

    // The events so far, and a fresh start.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;

private:
    // Declared after events, so it is destroyed first and its connections end before the list they
    // write to goes away.
    QObject m_context; // ends the connections with the log
};
