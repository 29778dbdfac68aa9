#include "ModalWindowOpener.h"

void ModalWindowOpener::registerWindow(Window window, Factory factory)
{
    m_factories[window] = std::move(factory);
}

void ModalWindowOpener::openModal(Window window)
{
    const auto found = m_factories.find(window);
    if (found == m_factories.end())
        return;
    const std::unique_ptr<QDialog> dialog = found->second();
    m_open.append(window);
    dialog->exec();
    m_open.removeLast();
}
