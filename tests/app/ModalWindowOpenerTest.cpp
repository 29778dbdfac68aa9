#include "app/ModalWindowOpener.h"

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(ModalWindowOpener, ShowsTheWindowModallyAndReturnsWhenItCloses)
{
    ModalWindowOpener opener;
    // No window registered yet: nothing opens.
    opener.openModal(WindowOpener::Window::Manager);
    EXPECT_FALSE(opener.isModalOpen());

    QPointer<QDialog> made;
    bool openWhileShown = false;
    bool managerWhileShown = false;
    bool aboutWhileShown = true;
    bool modalWhileShown = false;
    opener.registerWindow(WindowOpener::Window::Manager, [&] {
        auto dialog = std::make_unique<QDialog>();
        made = dialog.get();
        // The user closes the window once it is on the screen.
        QTimer::singleShot(0, dialog.get(), [&] {
            openWhileShown = opener.isModalOpen();
            managerWhileShown = opener.isOpen(WindowOpener::Window::Manager);
            aboutWhileShown = opener.isOpen(WindowOpener::Window::About);
            modalWhileShown = made->isVisible() && made->isModal();
            made->accept();
        });
        return dialog;
    });
    opener.openModal(WindowOpener::Window::About); // still none for this one
    EXPECT_TRUE(made.isNull());

    opener.openModal(WindowOpener::Window::Manager);
    EXPECT_TRUE(openWhileShown);
    EXPECT_TRUE(managerWhileShown);
    EXPECT_FALSE(aboutWhileShown);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(opener.isModalOpen());
    EXPECT_FALSE(opener.isOpen(WindowOpener::Window::Manager));
    EXPECT_TRUE(made.isNull()); // destroyed when closed
}

} // namespace
