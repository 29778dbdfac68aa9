/*
 * Tests the about dialog: its fixed size and dialog-only window flags, the place and colour of the
 * version label, and the OK button's accessible name, icon and position. It also checks that OK
 * closes the dialog as accepted and Escape as rejected. Given a folder without its picture, the
 * dialog falls back to button text. Every dialog is built from an image folder path passed to its
 * constructor.
 */
#include "gui/monthview/frmAbout.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The image folder comes from a build definition, so the dialog finds its pictures without being
// installed.
const QString images = QStringLiteral(CHIMEWELL_SOURCE_IMAGES);

TEST(frmAbout, IsAFixedDialogWithItsVersionAndNoWindowButtons)
{
    QWidget owner;
    frmAbout about(images, &owner);
    EXPECT_EQ(about.windowTitle(), QLatin1String("About Chimewell"));
    EXPECT_EQ(about.size(), QSize(405, 414));
    // Equal minimum and maximum sizes mean the user cannot resize it.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    const Qt::WindowFlags flags = about.windowFlags();
    // The mask keeps only the window-type bits, leaving the hint flags to the checks below.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    QLabel *version = about.lblVersion();
    EXPECT_EQ(version->text(), QLatin1String("Version 1.0"));
    EXPECT_EQ(version->geometry(), QRect(300, 216, 82, 22));
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_FALSE(version->autoFillBackground());

    QToolButton *ok = about.cmdOK();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(ok);
    EXPECT_EQ(face->text(QAccessible::Name), QLatin1String("OK"));
    EXPECT_FALSE(ok->icon().isNull());
    EXPECT_TRUE(about.rect().contains(ok->geometry()));
    // For the 414-pixel height, 414 * 3 / 4 is 310 in integer arithmetic, so the button must start
    // below y 310.
    EXPECT_GT(ok->y(), about.height() * 3 / 4); // near the bottom edge

    // Centred on its screen.
    const QPoint middle = about.screen()->geometry().center();
    // A tolerance of 2 pixels allows for rounding when the frame is centred on an odd-sized
    // screen.
    EXPECT_LE((about.frameGeometry().center() - middle).manhattanLength(), 2);
}

TEST(frmAbout, OKAndEscapeCloseIt)
{
    frmAbout about(images);
    // open() shows the dialog without blocking, so the test can click while it is up.
    about.open();
    ASSERT_TRUE(about.isVisible());
    QTest::mouseClick(about.cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);

    about.open();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Rejected);
}

TEST(frmAbout, WithoutItsPictureTheButtonShowsItsText)
{
    QTemporaryDir empty;
    // An empty temporary folder holds no image, so the icon fails to load.
    frmAbout about(empty.path());
    EXPECT_TRUE(about.cmdOK()->icon().isNull());
    EXPECT_EQ(about.cmdOK()->text(), QLatin1String("OK"));
    EXPECT_EQ(about.lblVersion()->text(), QLatin1String("Version 1.0"));
}

} // namespace
