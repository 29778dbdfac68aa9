#pragma once

#include "store/MessageBoxes.h"

#include <QList>
#include <QString>

// Records every box and answers from a queue. A box that finds the queue empty is
// answered Ok (or No for a question), so a test sees it in `shown` and can assert on it.
class FakeMessageBoxes final : public MessageBoxes
{
public:
    struct Box {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        shown.append({text, title, icon, buttons});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }

    QList<Box> shown;
    QList<Answer> answers;
};
