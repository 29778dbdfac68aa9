/*
 * Runs store steps and turns their StoreErrors into warning boxes, shown once per spell of
 * failures. It also keeps a gone state, set and cleared through checkGone, that silences failure
 * boxes while the store is gone. Each box is queued to the event loop instead of shown inside the
 * failing step.
 */
#include "StoreFailureNotice.h"

#include "MessageBoxes.h"
#include "StoreError.h"

StoreFailureNotice::StoreFailureNotice(MessageBoxes &boxes, QObject *parent)
    : QObject(parent), m_boxes(boxes)
{
}

// Only a StoreError is caught; other exceptions pass through. After a failure, m_failing keeps
// later failures silent until a step succeeds, so a store that fails every minute is told about
// only once per spell.
bool StoreFailureNotice::attempt(const std::function<void()> &step)
{
    try {
        step();
    } catch (const StoreError &e) {
        // A store told gone fails its writes too (what was announced, a snooze): the box
        // that told it gone said already that changes may be lost.
        if (!m_failing && !m_gone)
            tellLater(QString::fromUtf8(e.what()) +
                          QStringLiteral("\n\nChimewell goes on announcing the alerts it has "
                                         "already read, and tries the store again every minute: "
                                         "alerts it could not read meanwhile are announced as "
                                         "soon as it can read them."),
                      QStringLiteral("Chimewell Store Error"));
        m_failing = true;
        return false;
    }
    m_failing = false;
    return true;
}

// The box is shown only when the store turns gone. An empty reason clears the state, so the next
// time it goes it is told again.
void StoreFailureNotice::checkGone(const QString &reason)
{
    if (!reason.isEmpty() && !m_gone)
        tellLater(reason + QStringLiteral("\n\nChimewell still announces the alerts it had "
                                          "already read, and saves nothing until a store is at "
                                          "that place again: it opens one put back there by "
                                          "itself. To start with a new, empty store instead, "
                                          "exit Chimewell from its tray menu and start it "
                                          "again."),
                  QStringLiteral("Chimewell Store Gone"));
    m_gone = !reason.isEmpty();
}

// Queued with this object as context, the box opens after the current step and its caller have
// returned. If the object is destroyed first, the box is never shown.
void StoreFailureNotice::tellLater(const QString &text, const QString &title)
{
    QMetaObject::invokeMethod(
        this, [this, text, title] { m_boxes.show(text, title, MessageBoxes::Icon::Warning); },
        Qt::QueuedConnection);
}
