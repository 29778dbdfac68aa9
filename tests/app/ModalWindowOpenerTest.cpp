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

// The editor as the program registers it: made when opened on an alert, gone when closed,
// and what it stored is what the opener returns.
TEST(ModalWindowOpener, OpensAFreshEditorEachTimeAndReturnsWhatItStored)
{
    TestStore store;
    MonthCalendar calendar(store.state);
    calendar.GoToNow();
    ModalWindowOpener opener;
    QPointer<frmSetAlert> editor;
    opener.registerEditor([&](const AlertRecord &alert) {
        store.state.CurrentAlert = alert;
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

    AlertRecord day;
    CurrentAlertValues july;
    july.ModifyMode = qint64(0);
    july.AlertDate = QDate(2027, 7, 1);
    SetCurrentAlert(day, true, july);
    whenOpen([&] {
        EXPECT_EQ(startDate(), QLatin1String("7/1/2027"));
        QTest::keyClicks(title(), QStringLiteral("Dentist"));
        // Whatever fills CurrentAlert while the editor is open, Set stores the alert typed.
        store.state.CurrentAlert = AlertRecord();
        store.state.CurrentAlert.AlertTitle = QStringLiteral("Pills");
        store.boxes.expect(QStringLiteral("Alert Saved"));
        QTest::mouseClick(editor->findChild<QWidget *>("cmdSave"), Qt::LeftButton);
    });
    const std::optional<AlertRecord> stored = opener.openEditor(day);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);
    EXPECT_EQ(calendar.model().caption, QLatin1String("July 2027"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(stored->AlertDate, QDate(2027, 7, 1));
    EXPECT_FALSE(stored->MultiAlert);
    EXPECT_EQ(stored->Key,
              QLatin1String("7/1/2027 ") + stored->AlertTime + QLatin1String(" Dentist"));

    // Opened again for a new alert on another day: nothing of the last one is left, and
    // Cancel stores nothing.
    SetCurrentAlert(day, true, [] {
        CurrentAlertValues august;
        august.ModifyMode = qint64(0);
        august.AlertDate = QDate(2027, 8, 2);
        return august;
    }());
    whenOpen([&] {
        EXPECT_EQ(startDate(), QLatin1String("8/2/2027"));
        EXPECT_TRUE(title()->text().isEmpty());
        QTest::mouseClick(editor->findChild<QWidget *>("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(opener.openEditor(day));
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);
}

} // namespace
