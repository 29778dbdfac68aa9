#pragma once

#include <functional>

class MessageBoxes;

// Runs what a person started in a window. A store that fails on the way is told in a box
// that names the cause, and the window goes on: no store failure leaves a handler.
// Returns false when the store failed.
bool runGuarded(MessageBoxes &boxes, const std::function<void()> &step);
