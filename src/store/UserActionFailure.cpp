#include "UserActionFailure.h"

#include "MessageBoxes.h"
#include "StoreError.h"

QString notDone(const QString &whatDidNotHappen, const StoreError &cause)
{
    // Every cause is a sentence of its own ("The alert store ..."): here it goes on one.
    QString why = QString::fromUtf8(cause.what());
    if (!why.isEmpty())
        why[0] = why.at(0).toLower();
    return whatDidNotHappen + QStringLiteral(": ") + why;
}

bool attemptUserAction(MessageBoxes &boxes, const QString &whatDidNotHappen, const QString &title,
                       const std::function<void()> &step)
{
    try {
        step();
    } catch (const StoreError &e) {
        boxes.show(notDone(whatDidNotHappen, e), title, MessageBoxes::Icon::Critical);
        return false;
    }
    return true;
}
