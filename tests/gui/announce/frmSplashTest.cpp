/*
 * Tests the alert pop-up window on its own: its rounded face cut out by a mask, its place in the
 * bottom-right corner of the available area, how it lays itself out around the title and text it
 * is given, and which keys and presses close it or ask for its alert to be opened. The fixture
 * shows a fresh window before each test, and open() replaces it when a case needs other texts.
 * Checks read the window's mask and face() and find the child controls by name: lblTitle,
 * txtContent, the close button Image1 and Image2.
 */
#include "gui/announce/frmSplash.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// How wide the drawing on a widget is, from its first to its last column with a pixel
// other than the background.
int inkWidth(QWidget &widget)
{
    // Renders the widget as it would paint; the top-left pixel is taken as the background colour,
    // so ink that reaches that corner would count as background.
    const QImage image = widget.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    // first starts past the right edge and last before the left edge, so an image with no ink
    // gives -1 - width + 1, a negative width.
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // Ink in columns 3 through 7, for example, gives 7 - 3 + 1 = 5.
    return last - first + 1;
}

// Each test starts with a shown window titled Dentist, held by a QPointer so that a window that
// has deleted itself reads as null.
class frmSplashTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    // If the window has already deleted itself, data() is null and deleting null does nothing.
    void TearDown() override { delete splash.data(); }

    void open(const QString &title = "Dentist", const QString &text = "Bring the forms")
    {
        // Frees the previous window before the next is made, so each case has one window on the
        // screen.
        delete splash.data();
        splash = new frmSplash;
        // The texts are set before show(), so the window is sized and placed for them when it
        // appears.
        splash->setAlert(title, text);
        splash->show();
    }

    // A control that is missing records a failure with its name but does not stop the test; the
    // caller gets null.
    template <typename T> T *control(const char *name) const
    {
        T *found = splash->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The control's place in the window.
    QRect place(const char *name) const { return control<QWidget>(name)->geometry(); }

    // The primary screen's area without its panels, where the window is expected to sit.
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QPointer<frmSplash> splash;
};

TEST_F(frmSplashTest, OnlyTheRoundedFaceIsVisible)
{
    // The whole window, which is larger than the part the mask leaves visible.
    EXPECT_EQ(splash->size(), QSize(213, 134));
    const QRegion face = splash->mask();
    // The face spans columns 5 to 199 and rows 50 to 124, leaving space above it and a margin on
    // the other sides.
    EXPECT_EQ(face.boundingRect(), QRect(5, 50, 195, 75));

    // Pixels just inside and just outside each edge, the four corners of the bounding box
    // (outside, because the corners are rounded), and points near a corner that the rounding still
    // includes.
    const struct {
        QPoint pixel;
        bool inside;
    } cases[] = {
        {{100, 50}, true},  {{100, 124}, true},  {{5, 87}, true},   {{199, 87}, true},
        {{100, 49}, false}, {{100, 125}, false}, {{4, 87}, false},  {{200, 87}, false},
        {{5, 50}, false},   {{199, 50}, false},  {{5, 124}, false}, {{199, 124}, false},
        {{15, 50}, true},   {{5, 60}, true},     {{8, 53}, true},   {{0, 0}, false},
    };
    // Reports the pixel of any case that fails.
    for (const auto &c : cases)
        EXPECT_EQ(face.contains(c.pixel), c.inside) << c.pixel.x() << "," << c.pixel.y();
}

// The window is flush with the right and bottom edges of the available area. For an area at 0,0 of
// 1920 by 1040 it lies at 1707, 906.
TEST_F(frmSplashTest, SitsInTheAvailableAreasBottomRightCorner)
{
    const QRect area = available();
    EXPECT_EQ(splash->geometry(),
              QRect(area.x() + area.width() - 213, area.y() + area.height() - 134, 213, 134));
    // No frame, above other windows, and shown as a tool window. Because it is not modal, it
    // blocks no other window.
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->windowType(), Qt::Tool);
    EXPECT_FALSE(splash->isModal());
}

// A second setAlert on a window already shown replaces both texts without moving or resizing the
// window.
TEST_F(frmSplashTest, ShowingAgainChangesTitleAndText)
{
    auto *title = control<QLabel>("lblTitle");
    auto *content = control<QTextEdit>("txtContent");
    const QRect before = splash->geometry();

    splash->setAlert("Plumber", "Call about the tap");
    splash->show();

    EXPECT_EQ(title->text(), "Plumber");
    EXPECT_EQ(content->toPlainText(), "Call about the tap");
    // The title stays centred at about x 104 and sits 10 pixels below the face's top at 50.
    EXPECT_NEAR(title->geometry().center().x(), 104, 1);
    EXPECT_EQ(title->y(), 60);
    EXPECT_EQ(splash->geometry(), before);
    EXPECT_TRUE(splash->isVisible());
}

// For each pair of texts, checks that the face holds both controls whole, stays on the screen, and
// grows no wider than widestFace unless a single unbreakable word needs more.
TEST_F(frmSplashTest, IsLaidOutToItsTextsWithNothingCutAndStaysOnTheScreen)
{
    const QString longTitle = "Quarterly review of the garden allotment accounts"; // 50
    const QString longText = "Bring the receipts for the seeds, the new hose and the shed "
                             "repairs, and the minutes of the last meeting.\nAsk about "
                             "https://example.org/allotments/rules/2026/watering-schedule-v2";
    const struct {
        const char *what;
        QString title;
        QString text;
        // The one-word title may widen the face past widestFace, up to the width of the screen.
        int widest; // the face's width at most
        // Lines as the text control lays them out.
        int lines;  // of the text
    } cases[] = {
        {"a long title", longTitle, "Bring the forms", frmSplash::widestFace, 1},
        {"a long text", "Dentist", longText, frmSplash::widestFace, 4},
        {"both", longTitle, longText, frmSplash::widestFace, 4},
        {"a title of one long word", QString(50, 'W'), "x", available().width(), 1},
        {"a line wider than the smallest face, and a second", "Dentist",
         "A rather long line of text that goes on\nand a second one", frmSplash::widestFace, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Shows a new window for this case's texts.
        open(c.title, c.text);
        auto *title = control<QLabel>("lblTitle");
        auto *content = control<QTextEdit>("txtContent");
        const QRect face = splash->face();

        // Fully inside the available area.
        EXPECT_TRUE(available().contains(splash->geometry()));
        // The visible region is exactly the face.
        EXPECT_EQ(splash->mask().boundingRect(), face);
        EXPECT_LE(face.width(), c.widest);
        EXPECT_TRUE(face.contains(title->geometry()));
        EXPECT_TRUE(face.contains(content->geometry()));
        // The title is clear of the icon and the close button, and whole.
        EXPECT_FALSE(title->geometry().intersects(place("Image2")));
        EXPECT_FALSE(title->geometry().intersects(place("Image1")));
        // Tall enough for the title as it wraps at its width.
        EXPECT_GE(title->height(), title->heightForWidth(title->width()));
        // Every word fits on a line of its own, so wrapping never splits a word.
        const QFontMetrics metrics(title->font());
        for (const QString &word : c.title.split(' '))
            EXPECT_LE(metrics.horizontalAdvance(word), title->width()) << word.toStdString();
        // The text sits below the title, not over it.
        EXPECT_FALSE(content->geometry().intersects(title->geometry()));
        // The text is whole: nothing to scroll to.
        EXPECT_EQ(content->verticalScrollBar()->maximum(), 0);
        // Its lines are the lines typed, or wrapped where the widest face cannot hold one;
        // and the face ends below them, no blank space between (above its smallest size).
        const int lines =
            int(content->document()->size().height()) / QFontMetrics(content->font()).lineSpacing();
        // Lines typed, plus those wrapped where the widest face cannot hold a line.
        EXPECT_EQ(lines, c.lines);
        // A short text shown in the smallest face leaves room below it, so the fit is checked only
        // for faces above that size.
        if (face.height() > frmSplash::smallestFace.height()) {
            // Rounds the fractional document height up and allows 1 pixel of slack.
            EXPECT_LE(content->height() - int(std::ceil(content->document()->size().height())), 1);
        }
    }
}

// Two hundred lines cannot fit, so the window takes the whole height of the available area and the
// text scrolls.
TEST_F(frmSplashTest, ATextTallerThanTheScreenScrollsInsideIt)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1 of the packing list").arg(i);
    // Replaces the fixture's window with one that has a tall text.
    open("Holiday", lines.join('\n'));
    EXPECT_TRUE(available().contains(splash->geometry()));
    EXPECT_EQ(splash->height(), available().height());
    EXPECT_GT(control<QTextEdit>("txtContent")->verticalScrollBar()->maximum(), 0);
}

// Title and text are plain text, shown character for character and not read as markup.
TEST_F(frmSplashTest, TitleAndTextShowAsTyped)
{
    const QString title = "<code> review & <b>notes</b>";
    const QString text = "<i>Bring</i> the &amp; forms";
    open(title, text);
    auto *label = control<QLabel>("lblTitle");
    auto *content = control<QTextEdit>("txtContent");
    // The label keeps the title exactly as given.
    EXPECT_EQ(label->text(), title);
    // Shown as markup, the tags would leave no ink.
    EXPECT_GE(inkWidth(*label), QFontMetrics(label->font()).horizontalAdvance(title) * 9 / 10);
    EXPECT_EQ(content->toPlainText(), text);
    // The document holds the raw characters, with the entity left unconverted.
    EXPECT_EQ(content->document()->toRawText(), text);
}

// Letters, Space, Escape and Return close the window; arrows, modifiers and function keys do not.
TEST_F(frmSplashTest, AKeyThatTypesACharacterCloses)
{
    const struct {
        Qt::Key key;
        bool closes;
    } cases[] = {
        {Qt::Key_Q, true},      {Qt::Key_Space, true}, {Qt::Key_Escape, true},
        {Qt::Key_Return, true}, {Qt::Key_Left, false}, {Qt::Key_Shift, false},
        {Qt::Key_F1, false},
    };
    // Each key is tried once with the focus on txtContent and once on the window itself, in a
    // fresh window each time.
    for (const auto &c : cases) {
        for (const bool onText : {true, false}) {
            SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
            SCOPED_TRACE(onText ? "on txtContent" : "on the window");
            open();
            // A close emits closed exactly once.
            QSignalSpy closings(splash.data(), &frmSplash::closed);
            QTest::keyClick(onText ? control<QWidget>("txtContent") : splash.data(), c.key);
            EXPECT_EQ(splash->isVisible(), !c.closes);
            EXPECT_EQ(closings.size(), c.closes ? 1 : 0);
        }
    }
}

// A press with any button on the face, the title or the text asks for the alert to be opened, and
// a press on Image2 does not.
TEST_F(frmSplashTest, APressOnFaceTitleOrTextAsksToOpen)
{
    QSignalSpy opens(splash.data(), &frmSplash::openRequested);
    // A point inside the face's bounding box found in the test on the mask.
    QTest::mousePress(splash, Qt::LeftButton, {}, QPoint(60, 75));
    QTest::mousePress(control<QLabel>("lblTitle"), Qt::RightButton);
    // The text box takes mouse presses on its viewport, so the press is sent there.
    QTest::mousePress(control<QTextEdit>("txtContent")->viewport(), Qt::LeftButton);
    EXPECT_EQ(opens.count(), 3);

    QTest::mousePress(control<QLabel>("Image2"), Qt::LeftButton);
    EXPECT_EQ(opens.count(), 3);
}

// closeIfOpened closes the window only when told the alert was opened. A closed window then
// deletes itself.
TEST_F(frmSplashTest, StaysUnlessTheAlertWasOpened)
{
    splash->closeIfOpened(false);
    EXPECT_TRUE(splash->isVisible());
    splash->closeIfOpened(true);
    EXPECT_FALSE(splash->isVisible());

    // Runs the pending deleteLater deletions at once, without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

// A press only shows the close button as down; the release closes the window, and neither asks for
// the alert to be opened.
TEST_F(frmSplashTest, CloseButtonLooksPressedThenClosesOnClick)
{
    QSignalSpy opens(splash.data(), &frmSplash::openRequested);
    auto *close = control<QToolButton>("Image1");
    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_TRUE(close->isDown());
    EXPECT_TRUE(splash->isVisible());

    QTest::mouseRelease(close, Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(opens.count(), 0);
}

} // namespace
