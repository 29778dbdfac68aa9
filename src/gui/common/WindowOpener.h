#pragma once

// Every window that opens another one modally (the editor, the manager, the about window)
// goes through this one seam, so that each can be tested without the other on the screen.
class WindowOpener
{
public:
    enum class Window { Editor, Manager, About };

    virtual ~WindowOpener() = default;

    // Shows the window modally and returns when it has been closed.
    virtual void openModal(Window window) = 0;
    // True while a window opened here is on the screen.
    virtual bool isModalOpen() const = 0;
    // True while this window, opened here, is on the screen.
    virtual bool isOpen(Window window) const = 0;
};
