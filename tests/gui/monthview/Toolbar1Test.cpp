/*
 * Exercises the month view's first toolbar, built from a folder of pictures. It checks the order,
 * height, texts, tooltips, pictures and accessible names of the eight buttons, and the click
 * signal each button reports by its key. It also checks the Scroll button's two-mode drop-down,
 * where only the mode not in force stays enabled, and opening that drop-down from the keyboard.
 * Last, it checks that a button whose picture file is missing is still built and still reports
 * clicks.
 */
#include "gui/monthview/Toolbar1.h"

#include <QAccessible>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString images = QStringLiteral(CHIMEWELL_SOURCE_IMAGES);

// Gives an empty string when Qt offers no accessibility interface for the object, so the
// comparison fails instead of dereferencing null.
QString accessibleName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST(Toolbar1, HasItsButtonsInOrderWithTheirTextsAndPictures)
{
    // key is both what button() looks up and the button's accessible name. An empty text means
    // picture only; an empty hover means the tooltip goes unchecked.
    const struct {
        const char *key;
        const char *text;  // shown beside the picture
        const char *hover; // shown when the pointer rests on a button without text
    } buttons[] = {
        {"New", "", "New Alert"}, {"Mgr.", "", "Alert Manager"}, {"Now", "", "Current Month"},
        {"Scroll", "Scroll", ""}, {"Prev", "Prev", ""},          {"Next", "Next", ""},
        {"Print", "Print", ""},   {"About", "About", ""},
    };
    QWidget window;
    // The toolbar keeps the height it chose itself, expected to be 31, and only its width is set
    // to match the window.
    window.resize(788, 100);
    Toolbar1 toolbar(images, &window);
    toolbar.setGeometry(0, 0, 788, toolbar.height());
    window.show();
    EXPECT_EQ(toolbar.height(), 31);

    // Starts below any real x so the first button passes. Each later button must start strictly to
    // the right of the one before, proving that the table order is the on-screen order.
    int left = -1;
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.key);
        QToolButton *button = toolbar.button(QLatin1String(b.key));
        ASSERT_NE(button, nullptr);
        EXPECT_GT(button->x(), left); // left to right in this order
        left = button->x();
        // No button may reach below the toolbar's own 31 rows.
        EXPECT_LE(button->geometry().bottom(), toolbar.height());
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->text(), QLatin1String(b.text));
        if (*b.hover) {
            EXPECT_EQ(button->toolTip(), QLatin1String(b.hover));
        }
        EXPECT_EQ(accessibleName(button), QLatin1String(b.key));
    }
    // A key absent from the table yields null, not some other button.
    EXPECT_EQ(toolbar.button(QStringLiteral("Home")), nullptr);
}

TEST(Toolbar1, ReportsEachButtonByItsKey)
{
    Toolbar1 toolbar(images);
    toolbar.resize(788, toolbar.height());
    toolbar.show();
    QSignalSpy clicked(&toolbar, &Toolbar1::buttonClicked);
    QSignalSpy chosen(&toolbar, &Toolbar1::dropDownChosen);
    const QStringList keys = {"New", "Mgr.", "Now", "Scroll", "Prev", "Next", "Print", "About"};
    for (const QString &key : keys) {
        QToolButton *button = toolbar.button(key);
        // Left of the middle: on the face of Scroll, not on its arrow.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // One click per key, in table order. None lands on Scroll's arrow, so the drop-down spy stays
    // empty.
    ASSERT_EQ(clicked.size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(clicked[i][0].toString(), keys[i]);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST(Toolbar1, TheScrollDropDownOffersTheModeNotInForce)
{
    Toolbar1 toolbar(images);
    QSignalSpy chosen(&toolbar, &Toolbar1::dropDownChosen);
    // scrollEntry finds a drop-down entry by its text. Both entries must exist before the menu's
    // order is compared with them.
    QAction *byMonth = toolbar.scrollEntry(QStringLiteral("By Month"));
    QAction *byYear = toolbar.scrollEntry(QStringLiteral("By Year"));
    ASSERT_TRUE(byMonth && byYear);
    EXPECT_EQ(toolbar.button(QStringLiteral("Scroll"))->menu()->actions(),
              (QList<QAction *>{byMonth, byYear}));
    EXPECT_TRUE(byMonth->isEnabled());
    EXPECT_TRUE(byYear->isEnabled());

    // Each row triggers an entry, then expects its text to be reported and only the other entry
    // left enabled. By Year, By Month, By Year shows the switch works in both directions.
    const struct {
        QAction *entry;
        const char *text;
        bool monthOn, yearOn;
    } choices[] = {
        {byYear, "By Year", true, false},
        {byMonth, "By Month", false, true},
        {byYear, "By Year", true, false},
    };
    for (const auto &c : choices) {
        c.entry->trigger();
        EXPECT_EQ(chosen.takeFirst()[0].toString(), QLatin1String(c.text));
        EXPECT_EQ(byMonth->isEnabled(), c.monthOn) << c.text;
        EXPECT_EQ(byYear->isEnabled(), c.yearOn) << c.text;
    }
    // A switched-off entry cannot be chosen again.
    byYear->trigger();
    // After the last row By Year is disabled, and QAction::trigger does nothing on a disabled
    // action, so no choice arrives.
    EXPECT_TRUE(chosen.isEmpty());

    QMenu *menu = toolbar.button(QStringLiteral("Scroll"))->menu();
    // Both entries are listed to accessibility in order, even while one of them is disabled.
    QAccessibleInterface *entries = QAccessible::queryAccessibleInterface(menu);
    ASSERT_EQ(entries->childCount(), 2);
    EXPECT_EQ(entries->child(0)->text(QAccessible::Name), QLatin1String("By Month"));
    EXPECT_EQ(entries->child(1)->text(QAccessible::Name), QLatin1String("By Year"));
}

// Without a mouse: Down, Alt+Down or F4 on the focused Scroll button opens its entries,
// and Enter chooses one.
TEST(Toolbar1, TheKeyboardOpensTheScrollDropDown)
{
    Toolbar1 toolbar(images);
    toolbar.show();
    QSignalSpy chosen(&toolbar, &Toolbar1::dropDownChosen);
    QToolButton *scroll = toolbar.button(QStringLiteral("Scroll"));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Down, Qt::NoModifier},
                {Qt::Key_Down, Qt::AltModifier},
                {Qt::Key_F4, Qt::NoModifier}};
    // Counts the keys that really showed the menu. The zero-delay timer runs while the key press
    // has the menu open and waiting, then moves down and presses Enter to choose.
    int opened = 0;
    for (const auto &k : keys) {
        // The entries are a menu of their own, waiting for a choice.
        QTimer::singleShot(0, scroll, [&] {
            QMenu *menu = scroll->menu();
            opened += menu->isVisible() ? 1 : 0;
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(scroll, k.key, k.modifiers);
        // Enter has closed the menu by the time the key click returns.
        EXPECT_FALSE(scroll->menu()->isVisible());
    }
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(chosen.size(), 3);
    // The click spy is made only now, so it sees just the Up key. Up must not count as pressing
    // the button either.
    QSignalSpy clicked(&toolbar, &Toolbar1::buttonClicked);
    QTest::keyClick(scroll, Qt::Key_Up); // not a key of the drop-down
    EXPECT_FALSE(scroll->menu()->isVisible());
    EXPECT_TRUE(clicked.isEmpty());
}

TEST(Toolbar1, AMissingPictureLeavesItsButtonWithoutOne)
{
    // An empty temporary folder holds none of the pictures, so every picture lookup fails.
    QTemporaryDir empty;
    Toolbar1 toolbar(empty.path());
    toolbar.show();
    QSignalSpy clicked(&toolbar, &Toolbar1::buttonClicked);
    QToolButton *newButton = toolbar.button(QStringLiteral("New"));
    ASSERT_NE(newButton, nullptr);
    EXPECT_TRUE(newButton->icon().isNull());
    // A button that has text keeps it without its picture, and the New button below still reports
    // its click.
    EXPECT_EQ(toolbar.button(QStringLiteral("Next"))->text(), QLatin1String("Next"));
    newButton->click();
    EXPECT_EQ(clicked.size(), 1);
}

} // namespace
