/*
 * Checks the day cell's menu titled Reminder: which of its three entries show, depending on
 * whether the cell has a selected line; that each entry emits its own signal when triggered; and
 * that the accessibility layer names the menu and its entries in order.
 */
#include "gui/monthview/DayMenu.h"

#include <QAccessible>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Collects the texts of the visible actions in menu order. Entries that are hidden are skipped,
// but disabled ones would still count, so this measures what a user sees listed.
QStringList shownEntries(const DayMenu &menu)
{
    QStringList texts;
    for (QAction *entry : menu.actions())
        if (entry->isVisible())
            texts.append(entry->text());
    return texts;
}

TEST(DayMenu, ShowsModifyAndDeleteOnlyForASelectedLine)
{
    DayMenu menu;
    EXPECT_EQ(menu.title(), QLatin1String("Reminder"));
    const QStringList all = {"Modify Alert", "Delete Alert", "New Alert"};
    EXPECT_EQ(shownEntries(menu), all);

    menu.setCellHasSelection(false);
    EXPECT_EQ(shownEntries(menu), QStringList{"New Alert"});
    menu.setCellHasSelection(true);
    EXPECT_EQ(shownEntries(menu), all);
}

TEST(DayMenu, ReportsEachEntryAndNamesIt)
{
    DayMenu menu;
    QSignalSpy modify(&menu, &DayMenu::modifyAlertChosen);
    QSignalSpy remove(&menu, &DayMenu::deleteAlertChosen);
    QSignalSpy add(&menu, &DayMenu::newAlertChosen);
    // Delete once and New twice, so the differing counts show which signal each entry fired.
    menu.mnuDeleteAlert()->trigger();
    menu.mnuNewAlert()->trigger();
    menu.mnuNewAlert()->trigger();
    EXPECT_EQ(modify.size(), 0);
    EXPECT_EQ(remove.size(), 1);
    EXPECT_EQ(add.size(), 2);
    menu.mnuModifyAlert()->trigger();
    EXPECT_EQ(modify.size(), 1);

    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_EQ(face->childCount(), 3);
    EXPECT_EQ(face->text(QAccessible::Name), QLatin1String("Reminder"));
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), QLatin1String("Modify Alert"));
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), QLatin1String("Delete Alert"));
    EXPECT_EQ(face->child(2)->text(QAccessible::Name), QLatin1String("New Alert"));
}

} // namespace
