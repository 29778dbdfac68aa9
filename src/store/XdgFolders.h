#pragma once

#include <QString>
#include <QStringList>

// The user's folders as the desktop names them in the environment. A variable that is
// unset, empty or not an absolute path stands for its default, as desktops read it.
namespace XdgFolders {

// $XDG_DATA_HOME, by default ~/.local/share.
QString dataHome();
// $XDG_CONFIG_HOME, by default ~/.config.
QString configHome();
// $XDG_CONFIG_DIRS, the system's folders after the user's, by default /etc/xdg.
QStringList configDirs();

} // namespace XdgFolders
