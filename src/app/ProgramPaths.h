#pragma once

#include <QString>

// Where the program finds its files: beside its executable unless told otherwise.
namespace ProgramPaths {

// The data folder: --data-dir when given, else Data/ beside the program.
QString dataDir(const QString &overrideDir);
// The store inside a data folder.
QString storePath(const QString &dataDir);
// The button and toolbar pictures beside the program.
QString imagesDir();

} // namespace ProgramPaths
