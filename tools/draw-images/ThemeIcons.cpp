/*
 * Writes the program icon into an icon-theme folder: a PNG for each size in ProgramIcon::sizes,
 * then an SVG that ProgramIcon::paint draws through a QSvgGenerator. Each file's folder is made
 * first. The first failure stops the writing with its reason on err, and any files already written
 * stay on disk.
 */
#include "ThemeIcons.h"

#include "ProgramIcon.h"

#include <QDir>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

namespace {

bool makeFolderFor(const QString &file, QTextStream &err)
{
    // mkpath on "." makes the file's folder and any missing parents, and also succeeds when they
    // already exist.
    if (QFileInfo(file).dir().mkpath(QStringLiteral(".")))
        return true;
    err << "cannot make the folder of " << file << '\n';
    return false;
}

} // namespace

bool writeThemeIcons(const QDir &folder, QTextStream &err)
{
    for (const int side : ProgramIcon::sizes) {
        const QString file =
            folder.filePath(QStringLiteral("hicolor/%1x%1/apps/chimewell.png").arg(side));
        if (!makeFolderFor(file, err))
            return false;
        // The .png suffix picks the format that save writes.
        if (!ProgramIcon::pixmap(side).toImage().save(file)) {
            err << "cannot write " << file << '\n';
            return false;
        }
    }

    // The same drawing as paths, which any size scales from.
    const QString svgFile = folder.filePath(QStringLiteral("hicolor/scalable/apps/chimewell.svg"));
    if (!makeFolderFor(svgFile, err))
        return false;
    constexpr int side = 64;
    QSvgGenerator svg;
    svg.setFileName(svgFile);
    svg.setSize(QSize(side, side));
    // With the view box equal to the size, paint's coordinates map one to one onto the SVG's
    // units.
    svg.setViewBox(QRect(0, 0, side, side));
    svg.setTitle(QStringLiteral("Chimewell"));
    svg.setDescription(QStringLiteral("A bell with a clock face"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        err << "cannot write " << svgFile << '\n';
        return false;
    }
    ProgramIcon::paint(painter, side);
    // end finishes the SVG output, and its result is what tells the caller whether that last step
    // worked.
    return painter.end();
}
