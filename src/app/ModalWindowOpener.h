#pragma once

#include "gui/common/WindowOpener.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <map>
#include <memory>

// Opens the program's modal windows on the desktop. Each window is made by a factory that
// the program's wiring registers; a window without one is not opened.
class ModalWindowOpener final : public WindowOpener
{
public:
    using Factory = std::function<std::unique_ptr<QDialog>()>;

    void registerWindow(Window window, Factory factory);

    void openModal(Window window) override;
    bool isModalOpen() const override { return !m_open.isEmpty(); }
    bool isOpen(Window window) const override { return m_open.contains(window); }

private:
    std::map<Window, Factory> m_factories;
    QList<Window> m_open; // a modal window may open another one
};
