/*
 * Turns the data folder into the desktop program's start. It claims the folder against a second
 * copy first, so a second copy stops before it opens the store. It then opens the store with a
 * whole-file check. A second copy ends with code 0 and an information box; an unusable folder or a
 * store error ends with code 1, told on err and in a box.
 */
#include "DesktopStart.h"

#include "app/terminal/ProgramPaths.h"
#include "store/MessageBoxes.h"

#include <QTextStream>

namespace {

DesktopStart cannotStart(MessageBoxes &boxes, QTextStream &err, const QString &why)
{
    err << "chimewell: " << why << Qt::endl;
    boxes.show(why, QStringLiteral("Chimewell Cannot Start"), MessageBoxes::Icon::Critical);
    // With no instance and no store, the caller reads only the exit code.
    return {nullptr, nullptr, 1};
}

} // namespace

DesktopStart openDesktopStore(const QString &dataDir, MessageBoxes &boxes, QTextStream &err)
{
    auto instance = std::make_unique<SingleInstance>(dataDir);
    switch (instance->state()) {
    case SingleInstance::State::AlreadyRunning:
        boxes.show(QStringLiteral("Chimewell is Already Running"), QStringLiteral("Chimewell"),
                   MessageBoxes::Icon::Information);
        return {nullptr, nullptr, 0};
    case SingleInstance::State::FolderUnusable: return cannotStart(boxes, err, instance->problem());
    case SingleInstance::State::First: break;
    }
    try {
        const QString storePath = ProgramPaths::storePath(dataDir);
        // Kept open for the whole run: every page is checked once, here.
        auto db = std::make_unique<AlertDb>(storePath, AlertDb::Access::ReadWrite,
                                            AlertDb::Check::WholeFile);
        if (const QString note = db->makingNote(); !note.isEmpty())
            err << "chimewell: " << note << Qt::endl;
        // Any making other than Found counts as a new store, and that marks the program's first
        // start on this folder.
        const bool created = db->making() != AlertDb::Making::Found;
        return {std::move(instance), std::move(db), 0, created};
    } catch (const StoreError &e) {
        return cannotStart(boxes, err, QString::fromUtf8(e.what()));
    }
}
