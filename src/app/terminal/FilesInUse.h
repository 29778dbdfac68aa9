#pragma once

#include <QString>

// The closing part of --help: the files this copy uses (its store, with --data-dir as
// given, its autostart entry and its pictures) and the rule that places its store.
QString filesInUse(const QString &dataDirOverride);
