#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

class QWidget;
struct SharedState;

// A window's size kept in the store's settings under a name, for the next start: a size
// the user gives the window is kept once it has rested a moment, so that dragging an edge
// writes once. A maximized or minimized window keeps the size it had before.
class KeptWindowSize : public QObject
{
    Q_OBJECT
public:
    KeptWindowSize(QWidget &window, SharedState &state, const QString &settingName);

    // The size kept; `fallback` when none was, or it cannot be read.
    QSize size(QSize fallback) const;
    // Writes the window's size now when it waits to be kept (tests, and the end).
    void keepNow();

    static QString text(QSize size);
    // The size a text holds; an invalid size for anything else.
    static QSize read(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    SharedState &m_state;
    const QString m_name;
    QTimer m_rest;
    bool m_waiting = false; // a size given since the last one kept
};
