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
        m_open.append(window);
        step->second();
        m_open.removeLast();
    }
    // The editor's step gets the alert it was opened on and gives the alert it stored.
    std::optional<AlertRecord> openEditor(const AlertRecord &alert) override
    {
        opened.append(Window::Editor);
        editorOpenedOn.append(alert);
        if (!editorStep)
            return std::nullopt;
        m_open.append(Window::Editor);
        const std::optional<AlertRecord> stored = editorStep(alert);
        m_open.removeLast();
        return stored;
    }
    bool isModalOpen() const override { return !m_open.isEmpty(); }
    bool isOpen(Window window) const override { return m_open.contains(window); }

    QList<Window> opened;
    std::map<Window, std::function<void()>> steps;
    QList<AlertRecord> editorOpenedOn;
    std::function<std::optional<AlertRecord>(const AlertRecord &)> editorStep;

private:
    QList<Window> m_open;
};
