#pragma once

#include "SingleInstance.h"
#include "store/AlertDb.h"

#include <memory>

class MessageBoxes;
class QTextStream;

// What the desktop program runs on: its data folder, held against a second copy, and the
// store in it. Without a store, the exit code to end with.
struct DesktopStart {
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<AlertDb> db;
    int exitCode = 0;
    bool storeCreated = false; // this start made the store: the program's first on this folder
};

// Takes the data folder and opens its store, or tells why not: a second copy in the box
// "Chimewell is Already Running" (and ends well: the first one runs); a folder or store
// that cannot be used in the box "Chimewell Cannot Start" and in one line on err.
DesktopStart openDesktopStore(const QString &dataDir, MessageBoxes &boxes, QTextStream &err);
