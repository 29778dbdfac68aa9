#pragma once

#include "store/AlertRecord.h"

#include <optional>

// Every window that opens another one modally (the editor, the manager, the about window)
// goes through this one seam, so that each can be tested without the other on the screen.
class WindowOpener
{
public:
    enum class Window { Editor, Manager, About };

    virtual ~WindowOpener() = default;

    // Shows the manager or the about window modally and returns when it has been closed.
    virtual void openModal(Window window) = 0;
    // Shows the editor modally on this alert (a new one, ModifyMode 0, or a stored one) and
    // returns, once it has closed, the alert it stored; nothing when it stored none.
    virtual std::optional<AlertRecord> openEditor(const AlertRecord &alert) = 0;
    // True while a window opened here is on the screen.
    virtual bool isModalOpen() const = 0;
    // True while this window, opened here, is on the screen.
    virtual bool isOpen(Window window) const = 0;
};
