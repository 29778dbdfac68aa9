// Draws every picture of images/ into a staging folder, one PNG per picture named after the
// file it becomes (btnset.gif.png becomes btnset.gif), and the program's icon for the icon
// theme into its icons/ folder. Pictures bound for GIF are given hard edges on the colour
// they sit on here; images/draw-images.sh converts and copies them.

#include "AlertPictures.h"
#include "EditorPictures.h"
#include "Shapes.h"
#include "ThemeIcons.h"
#include "ToolbarPictures.h"
#include "WindowPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <functional>

namespace {

struct Picture {
    const char *file;
    std::function<QImage()> draw;
};

const Picture pictures[] = {
    {"btnset.gif", [] { return EditorPictures::setButton(false); }},
    {"btnsetHover.Gif", [] { return EditorPictures::setButton(true); }},
    {"btncancel.gif", [] { return EditorPictures::cancelButton(false); }},
    {"btnCancelHover.Gif", [] { return EditorPictures::cancelButton(true); }},
    {"editor-back.gif", EditorPictures::background},
    {"arrow-up.gif", EditorPictures::arrowUp},
    {"arrow-down.gif", EditorPictures::arrowDown},
    {"label-back.gif", EditorPictures::labelBackdrop},
    {"calendar.gif", EditorPictures::calendar},
    {"tb-new.png", ToolbarPictures::newAlert},
    {"tb-mgr.png", ToolbarPictures::manager},
    {"tb-home.png", ToolbarPictures::home},
    {"tb-scroll.png", ToolbarPictures::scroll},
    {"tb-prev.png", ToolbarPictures::previous},
    {"tb-next.png", ToolbarPictures::next},
    {"tb-print.png", ToolbarPictures::print},
    {"tb-logo.png", ToolbarPictures::logo},
    {"frame-close.png", AlertPictures::frameClose},
    {"popup-close.png", AlertPictures::popupClose},
    {"delete.png", AlertPictures::deleteAlert},
    {"modify.png", AlertPictures::modifyAlert},
    {"clear-expired.png", AlertPictures::clearExpired},
    {"about.png", WindowPictures::about},
    {"about-ok.png", WindowPictures::aboutOk},
    {"manager-back.png", [] { return WindowPictures::backdrop(WindowPictures::managerSize()); }},
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // text needs the platform's fonts
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: draw-images STAGING_FOLDER\n";
        return 2;
    }
    const QDir staging(QString::fromLocal8Bit(argv[1]));
    if (!staging.mkpath(QStringLiteral("."))) {
        err << "cannot make " << staging.path() << '\n';
        return 1;
    }

    QTextStream out(stdout);
    for (const Picture &picture : pictures) {
        const QString file = QString::fromLatin1(picture.file);
        QImage image = picture.draw();
        if (file.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
            image = Shapes::matteForGif(image, WindowPictures::backdropMatte());
        const QString path = staging.filePath(file + QStringLiteral(".png"));
        if (!image.save(path)) {
            err << "cannot write " << path << '\n';
            return 1;
        }
        out << file << ' ' << image.width() << 'x' << image.height() << '\n';
    }
    return writeThemeIcons(QDir(staging.filePath(QStringLiteral("icons"))), err) ? 0 : 1;
}
