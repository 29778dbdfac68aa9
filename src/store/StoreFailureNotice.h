#pragma once

#include <QObject>
#include <QString>
#include <functional>

class MessageBoxes;

// Tells the user of a store that fails, once until it works again, so that a failure that
// lasts (another program holding the store locked for minutes) is one box and not one a
// minute. Each box is shown from the event loop after the step that failed, never inside
// it: a box waits for the user, and the step (a tick of the due-alert timer) must not.
class StoreFailureNotice : public QObject
{
    Q_OBJECT
public:
    explicit StoreFailureNotice(MessageBoxes &boxes, QObject *parent = nullptr);

    // Runs a step that reads or writes the store. True when it worked, which ends a spell of
    // failures. On a StoreError, false: the first failure of a spell is told, with its cause.
    bool attempt(const std::function<void()> &step);
    // The store's file is no longer the one opened (reason: what became of it; empty while
    // it still is). Told once, and again only after the file was back in its place.
    void checkGone(const QString &reason);

private:
    void tellLater(const QString &text, const QString &title);

    MessageBoxes &m_boxes;
    bool m_failing = false;
    bool m_gone = false;
};
