/*
 * Checks frmSplash, a frameless tool window that shows an alert's title and text: its masked
 * shape, where it sits on the primary screen, which keys close it, which presses emit
 * openRequested, and how its close button and closeIfOpened behave. The fixture makes a fresh
 * splash for each test through open() and holds it in a QPointer, so a window that deleted itself
 * reads as null.
 */
#include "gui/tray/frmSplash.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class frmSplashTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    // The QPointer is null once the splash has deleted itself, and deleting null does nothing.
    void TearDown() override { delete splash.data(); }

    void open()
    {
        // Drops the previous splash, so a test that opens again, as the key test does for each
        // case, starts from a new window.
        delete splash.data();
        splash = new frmSplash;
        splash->setAlert("Dentist", "Bring the forms");
        splash->show();
    }

    // Finds a child by object name; a missing one is reported as a failure, with the name, and
    // null is returned.
    template <typename T> T *control(const char *name) const
    {
        T *found = splash->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QPointer<frmSplash> splash;
};

TEST_F(frmSplashTest, OnlyTheRoundedFaceIsVisible)
{
    EXPECT_EQ(splash->size(), QSize(221, 134));
    const QRegion face = splash->mask();
    // The visible area's bounding box is 195 by 75 at (5, 50), inside the 221 by 134 window.
    EXPECT_EQ(face.boundingRect(), QRect(5, 50, 195, 75));

    // First the last pixel inside and the first outside on each of the four sides, then the box's
    // four corners, which the rounding leaves out, then points a little in from the top-left
    // corner, which are in.
    const struct {
        QPoint pixel;
        bool inside;
    } cases[] = {
        {{100, 50}, true},  {{100, 124}, true},  {{5, 87}, true},   {{199, 87}, true},
        {{100, 49}, false}, {{100, 125}, false}, {{4, 87}, false},  {{200, 87}, false},
        {{5, 50}, false},   {{199, 50}, false},  {{5, 124}, false}, {{199, 124}, false},
        {{15, 50}, true},   {{5, 60}, true},     {{8, 53}, true},   {{0, 0}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(face.contains(c.pixel), c.inside) << c.pixel.x() << "," << c.pixel.y();
}

TEST_F(frmSplashTest, SitsOnTheScreensBottomEdgeNearItsRightEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window's left side is 213 pixels from the screen's right edge, so 8 of its 221 pixels
    // lie past that edge; its bottom lines up with the screen's bottom.
    EXPECT_EQ(splash->geometry(), QRect(screen.x() + screen.width() - 213,
                                        screen.y() + screen.height() - 134, 221, 134));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash->windowType(), Qt::Tool);
    EXPECT_FALSE(splash->isModal());
}

TEST_F(frmSplashTest, ShowingAgainOnlyChangesTitleAndText)
{
    auto *title = control<QLabel>("lblTitle");
    auto *content = control<QLineEdit>("txtContent");
    const QPoint place = splash->pos();

    splash->setAlert("A much longer title", "Call the plumber");
    splash->show();

    EXPECT_EQ(title->text(), "A much longer title");
    EXPECT_EQ(content->text(), "Call the plumber");
    // The title stays centred near x = 104 and at y = 60 whatever its length, and the window does
    // not move.
    EXPECT_NEAR(title->geometry().center().x(), 104, 1);
    EXPECT_EQ(title->y(), 60);
    EXPECT_EQ(splash->pos(), place);
    EXPECT_TRUE(splash->isVisible());
}

TEST_F(frmSplashTest, AKeyThatTypesACharacterCloses)
{
    // Keys that type a character close it, and so do Escape and Return; arrows, modifiers and
    // function keys leave it open.
    const struct {
        Qt::Key key;
        bool closes;
    } cases[] = {
        {Qt::Key_Q, true},      {Qt::Key_Space, true}, {Qt::Key_Escape, true},
        {Qt::Key_Return, true}, {Qt::Key_Left, false}, {Qt::Key_Shift, false},
        {Qt::Key_F1, false},
    };
    for (const auto &c : cases) {
        // Each key is tried once on the text field and once on the window itself, each time on a
        // newly opened splash.
        for (const bool onText : {true, false}) {
            SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
            SCOPED_TRACE(onText ? "on txtContent" : "on the window");
            open();
            QTest::keyClick(onText ? control<QWidget>("txtContent") : splash.data(), c.key);
            EXPECT_EQ(splash->isVisible(), !c.closes);
        }
    }
}

TEST_F(frmSplashTest, APressOnFaceTitleOrTextAsksToOpen)
{
    QSignalSpy opens(splash.data(), &frmSplash::openRequested);
    // (60, 75) lies inside the visible face; the title answers to the right button as well.
    QTest::mousePress(splash, Qt::LeftButton, {}, QPoint(60, 75));
    QTest::mousePress(control<QLabel>("lblTitle"), Qt::RightButton);
    QTest::mousePress(control<QLineEdit>("txtContent"), Qt::LeftButton);
    EXPECT_EQ(opens.count(), 3);

    // A press on Image2 does not ask to open.
    QTest::mousePress(control<QLabel>("Image2"), Qt::LeftButton);
    EXPECT_EQ(opens.count(), 3);
}

TEST_F(frmSplashTest, StaysUnlessTheAlertWasOpened)
{
    // closeIfOpened(false) leaves the splash up; closeIfOpened(true) hides it and schedules its
    // deletion.
    splash->closeIfOpened(false);
    EXPECT_TRUE(splash->isVisible());
    splash->closeIfOpened(true);
    EXPECT_FALSE(splash->isVisible());

    // Runs the pending deferred deletion, so the QPointer can be seen to go null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST_F(frmSplashTest, CloseButtonLooksPressedThenClosesOnClick)
{
    QSignalSpy opens(splash.data(), &frmSplash::openRequested);
    auto *close = control<QToolButton>("Image1");
    // A press only shows the button down; the window closes on release, and neither emits
    // openRequested.
    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_TRUE(close->isDown());
    EXPECT_TRUE(splash->isVisible());

    QTest::mouseRelease(close, Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(opens.count(), 0);
}

} // namespace
