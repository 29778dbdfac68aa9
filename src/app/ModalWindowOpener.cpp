/*
 * Keeps a factory for each window and one for the editor. Opening builds a fresh dialog, runs it
 * modally while its window is on m_open, then destroys it. The editor's stored alert is read
 * before the editor goes.
 */
#include "ModalWindowOpener.h"

#include "gui/editor/frmSetAlert.h"

void ModalWindowOpener::registerWindow(Window window, Factory factory)
{
    m_factories[window] = std::move(factory);
}

void ModalWindowOpener::registerEditor(EditorFactory factory)
{
    m_editorFactory = std::move(factory);
}

void ModalWindowOpener::openModal(Window window)
{
    const auto found = m_factories.find(window);
    // A window with no factory opens nothing.
    if (found == m_factories.end())
        return;
    const std::unique_ptr<QDialog> dialog = found->second();
    run(window, *dialog);
}

std::optional<AlertRecord> ModalWindowOpener::openEditor(const AlertRecord &alert)
{
    if (!m_editorFactory)
        return std::nullopt;
    const std::unique_ptr<frmSetAlert> editor = m_editorFactory(alert);
    run(Window::Editor, *editor);
    return editor->storedAlert();
}

void ModalWindowOpener::run(Window window, QDialog &dialog)
{
    m_open.append(window);
    dialog.exec();
    m_open.removeLast();
}
