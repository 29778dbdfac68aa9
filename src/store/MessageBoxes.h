#pragma once

#include <QString>

// Every message box the program shows goes through this one chokepoint, so tests can
// answer them and check their exact texts.
class MessageBoxes
{
public:
    enum class Icon { Information, Question, Warning, Critical };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~MessageBoxes() = default;
    virtual Answer show(const QString &text, const QString &title, Icon icon,
                        Buttons buttons = Buttons::Ok) = 0;
};
