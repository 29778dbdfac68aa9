#pragma once

#include "gui/common/WindowOpener.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <map>
#include <memory>

class frmSetAlert;

// Opens the program's modal windows on the desktop. Each window is made by a factory that
// the program's wiring registers; a window without one is not opened.
class ModalWindowOpener final : public WindowOpener
{
public:
    using Factory = std::function<std::unique_ptr<QDialog>()>;
    // Makes the editor on the alert it is opened for.
    using EditorFactory = std::function<std::unique_ptr<frmSetAlert>(const AlertRecord &alert)>;

    void registerWindow(Window window, Factory factory);
    void registerEditor(EditorFactory factory);

    void openModal(Window window) override;
    std::optional<AlertRecord> openEditor(const AlertRecord &alert) override;
    bool isModalOpen() const override { return !m_open.isEmpty(); }
    bool isOpen(Window window) const override { return m_open.contains(window); }

private:
    void run(Window window, QDialog &dialog);

    std::map<Window, Factory> m_factories;
    EditorFactory m_editorFactory;
    QList<Window> m_open; // a modal window may open another one
};
