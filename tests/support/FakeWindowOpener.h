#pragma once

#include "gui/common/WindowOpener.h"

#include <QList>
#include <functional>
#include <map>

// Records every window asked for, and runs a test's step in the window's place: the step
// plays what the user does in it. While a step runs the window counts as open.
class FakeWindowOpener final : public WindowOpener
{
public:
    void openModal(Window window) override
    {
        opened.append(window);
        const auto step = steps.find(window);
        if (step == steps.end())
            return;
        ++m_open;
        step->second();
        --m_open;
    }
    bool isModalOpen() const override { return m_open > 0; }

    QList<Window> opened;
    std::map<Window, std::function<void()>> steps;

private:
    int m_open = 0;
};
