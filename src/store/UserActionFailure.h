#pragma once

#include <QString>
#include <functional>

class MessageBoxes;
class StoreError;

// An action the user took that fails on the store is always told, in a box of its own,
// with what did not happen and why: unlike the failures of the due-alert timer's own
// reads, which are told once a spell (StoreFailureNotice), each one is the answer to
// something the user just did.

// "The alert was not deleted: the alert store ... cannot be written: ...".
QString notDone(const QString &whatDidNotHappen, const StoreError &cause);

// Runs a step the user asked for. On a StoreError, tells at once what did not happen and
// why, in a box titled `title`, and returns false.
bool attemptUserAction(MessageBoxes &boxes, const QString &whatDidNotHappen, const QString &title,
                       const std::function<void()> &step);
