/*
 * Runs the step and catches only StoreError, whose message is shown in a critical box before false
 * is returned; any other exception passes on to the caller.
 */
#include "StoreGuard.h"

#include "store/MessageBoxes.h"
#include "store/StoreError.h"

#include <QString>

bool runGuarded(MessageBoxes &boxes, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const StoreError &e) {
        boxes.show(QString::fromUtf8(e.what()), QStringLiteral("Chimewell Store Error"),
                   MessageBoxes::Icon::Critical);
        return false;
    }
}
