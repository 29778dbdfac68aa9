#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

struct PictureFile {
    const char *name;
    QSize size;
    bool clearCorner; // drawn on a transparent ground, so the window shows around it
};

// Every picture a window loads, by the exact name it asks for: the file system tells
// btnsetHover.Gif from btnsethover.gif.
const PictureFile pictureFiles[] = {
    {"btnset.gif", {49, 31}, false},         // editor: Set
    {"btnsetHover.Gif", {49, 31}, false},    // editor: Set under the pointer
    {"btncancel.gif", {49, 31}, false},      // editor: Cancel
    {"btnCancelHover.Gif", {49, 31}, false}, // editor: Cancel under the pointer
    {"editor-back.gif", {553, 282}, false},  // editor: background
    {"arrow-up.gif", {19, 16}, true},        // editor: spinner up
    {"arrow-down.gif", {19, 16}, true},      // editor: spinner down
    {"label-back.gif", {48, 22}, false},     // editor: behind the value labels
    {"calendar.gif", {22, 22}, true},        // editor: opens the date picker
    {"tb-new.png", {24, 24}, true},          // toolbar: New
    {"tb-mgr.png", {24, 24}, true},          // toolbar: Mgr.
    {"tb-home.png", {24, 24}, true},         // toolbar: Now
    {"tb-scroll.png", {24, 24}, true},       // toolbar: Scroll
    {"tb-prev.png", {24, 24}, true},         // toolbar: Prev
    {"tb-next.png", {24, 24}, true},         // toolbar: Next
    {"tb-print.png", {24, 24}, true},        // toolbar: Print
    {"tb-logo.png", {24, 24}, true},         // toolbar: About
    {"frame-close.png", {19, 16}, true},     // alert frame: close
    {"popup-close.png", {16, 16}, true},     // pop-up: close
    {"delete.png", {32, 32}, true},          // alert frame and manager: Delete
    {"modify.png", {32, 32}, true},          // alert frame and manager: Modify
    {"clear-expired.png", {76, 19}, true},   // manager: Clear Expired
    {"about.png", {405, 414}, false},        // about window: its face
    {"about-ok.png", {80, 28}, true},        // about window: close button
    {"manager-back.png", {547, 281}, false}, // manager: background
};

TEST(Images, EveryPictureBesideTheProgramLoadsAtItsSize)
{
    const QDir folder(QStringLiteral(CHIMEWELL_IMAGES_DIR));
    for (const PictureFile &file : pictureFiles) {
        SCOPED_TRACE(file.name);
        const QImage image(folder.filePath(QString::fromLatin1(file.name)));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), file.size);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)) == 0, file.clearCorner);
    }
}

} // namespace
