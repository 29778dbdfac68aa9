/*
 * Checks how XdgFolders reads XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CONFIG_DIRS. Each table row
 * sets the variables through a ScopedEnvironment, which restores them at the end of that loop
 * turn, and compares the folders returned. SCOPED_TRACE names the row's value, so a failure shows
 * which case broke.
 */
#include "support/ScopedEnvironment.h"

#include "store/XdgFolders.h"

#include <gtest/gtest.h>

namespace {

// A variable set to an absolute path is taken; unset, empty or relative, the default under
// the home folder stands, as desktops read them.
TEST(XdgFolders, TakeAnAbsolutePathElseTheDefault)
{
    // The last row shows that a doubled slash and a trailing slash are cleaned away, and that one
    // value feeds both the data and the config folder.
    const struct {
        std::optional<QByteArray> value;
        const char *dataHome, *configHome;
    } cases[] = {
        {std::nullopt, "/home/ann/.local/share", "/home/ann/.config"},
        {"", "/home/ann/.local/share", "/home/ann/.config"},
        {"relative/folder", "/home/ann/.local/share", "/home/ann/.config"},
        {"/srv/ann//xdg/", "/srv/ann/xdg", "/srv/ann/xdg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)").constData());
        ScopedEnvironment env;
        env.set("HOME", "/home/ann");
        env.set("XDG_DATA_HOME", c.value);
        env.set("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(XdgFolders::dataHome(), QLatin1String(c.dataHome));
        EXPECT_EQ(XdgFolders::configHome(), QLatin1String(c.configHome));
    }
}

TEST(XdgFolders, SystemConfigFoldersKeepTheirOrderAndDropRelativeOnes)
{
    const struct {
        std::optional<QByteArray> value;
        QStringList dirs;
    } cases[] = {
        {std::nullopt, {"/etc/xdg"}},
        {"", {"/etc/xdg"}},
        {"relative", {"/etc/xdg"}},
        {"/etc/xdg/xdg-xfce:relative::/etc/xdg", {"/etc/xdg/xdg-xfce", "/etc/xdg"}},
    };
    // A colon-separated value keeps "/etc/xdg/xdg-xfce" before "/etc/xdg", drops "relative" and
    // the empty entry, and falls back to "/etc/xdg" when no entry is absolute.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)").constData());
        ScopedEnvironment env;
        env.set("XDG_CONFIG_DIRS", c.value);
        EXPECT_EQ(XdgFolders::configDirs(), c.dirs);
    }
}

} // namespace
