#pragma once

#include "support/FakeMessageBoxes.h"

#include <functional>
#include <utility>

// FakeMessageBoxes that also plays what may happen while a question waits for its answer
// (the due-alert timer fires then too): the step runs once, at the next question.
class AskingMessageBoxes final : public MessageBoxes
{
public:
    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        if (buttons == Buttons::YesNo && whileAsking)
            std::exchange(whileAsking, {})();
        return fake.show(text, title, icon, buttons);
    }

    FakeMessageBoxes fake;
    std::function<void()> whileAsking;
};
