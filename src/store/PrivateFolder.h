#pragma once

#include <QString>

// Makes sure a folder exists. Every level it creates, not only the last, is readable by
// its owner only; folders that were already there are left as they are.
// Returns empty text when the folder is there, else why it cannot be made, naming it as
// `what` ("data folder").
QString ensurePrivateFolder(const QString &path,
                            const QString &what = QStringLiteral("data folder"));
