#pragma once

#include <QString>

// Makes sure a folder exists; one it creates is readable by its owner only.
// Returns false when it cannot be created.
bool ensurePrivateFolder(const QString &path);
