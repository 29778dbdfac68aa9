#pragma once

#include "store/MessageBoxes.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <utility>

// Records every box and answers only the boxes a test declared it expects, by their title,
// in the order declared. A box nobody expected fails the test, and so does an expected box
// that never came.
class FakeMessageBoxes final : public MessageBoxes
{
public:
    struct Box {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };

    ~FakeMessageBoxes() override
    {
        for (const auto &[title, answer] : m_expected)
            ADD_FAILURE() << "expected message box \"" << title.toStdString()
                          << "\" was never shown";
    }

    // The next box titled `title` gets `answer`.
    void expect(const QString &title, Answer answer = Answer::Ok)
    {
        m_expected.append({title, answer});
    }

    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        shown.append({text, title, icon, buttons});
        for (qsizetype i = 0; i < m_expected.size(); ++i) {
            if (m_expected[i].first == title)
                return m_expected.takeAt(i).second;
        }
        ADD_FAILURE() << "unexpected message box \"" << title.toStdString()
                      << "\": " << text.toStdString();
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }

    QList<Box> shown;

private:
    QList<std::pair<QString, Answer>> m_expected;
};
