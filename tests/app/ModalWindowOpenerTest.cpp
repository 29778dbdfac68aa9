#include "support/TestStore.h"

#include "app/ModalWindowOpener.h"
#include "calendar/MonthCalendar.h"
#include "gui/editor/frmSetAlert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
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

// The editor as the program registers it: made when opened, gone when closed, filled from
// CurrentAlert each time it opens.
TEST(ModalWindowOpener, OpensAFreshEditorEachTime)
{
    TestStore store;
    MonthCalendar calendar(store.state);
    calendar.GoToNow();
    ModalWindowOpener opener;
    QPointer<frmSetAlert> editor;
    opener.registerWindow(WindowOpener::Window::Editor, [&] {
        auto made = std::make_unique<frmSetAlert>(
            store.state, QString(), [&calendar](QDate anchor) { calendar.showMonthOf(anchor); });
        editor = made.get();
        return made;
    });
    const auto title = [&] { return editor->findChild<QLineEdit *>("txtAlertTitle"); };
    const auto startDate = [&] { return editor->findChild<QLabel *>("lblSetDate")->text(); };
    // What the user does once the editor is on the screen.
    const auto whenOpen = [&](const std::function<void()> &step) {
        QTimer::singleShot(0, [&, step] {
            if (!QTest::qWaitForWindowActive(editor.data())) {
                ADD_FAILURE() << "the editor never became active";
                editor->reject();
                return;
            }
            EXPECT_TRUE(editor->isModal());
            EXPECT_TRUE(opener.isModalOpen());
            step();
        });
    };

    CurrentAlertValues day;
    day.ModifyMode = qint64(0);
    day.AlertDate = QDate(2027, 7, 1);
    SetCurrentAlert(store.state.CurrentAlert, true, day);
    whenOpen([&] {
        EXPECT_EQ(startDate(), QLatin1String("7/1/2027"));
        QTest::keyClicks(title(), QStringLiteral("Dentist"));
        store.boxes.expect(QStringLiteral("Alert Saved"));
        QTest::mouseClick(editor->findChild<QWidget *>("cmdSave"), Qt::LeftButton);
    });
    opener.openModal(WindowOpener::Window::Editor);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);
    EXPECT_EQ(calendar.model().caption, QLatin1String("July 2027"));

    // Opened again for a new alert on another day: nothing of the last one is left.
    day.AlertDate = QDate(2027, 8, 2);
    SetCurrentAlert(store.state.CurrentAlert, true, day);
    whenOpen([&] {
        EXPECT_EQ(startDate(), QLatin1String("8/2/2027"));
        EXPECT_TRUE(title()->text().isEmpty());
        QTest::mouseClick(editor->findChild<QWidget *>("cmdCancel"), Qt::LeftButton);
    });
    opener.openModal(WindowOpener::Window::Editor);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);
}

} // namespace
