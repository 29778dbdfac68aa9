#include "gui/tray/TrayHostWatch.h"

#include <gtest/gtest.h>

namespace {

// Off X11 (here the offscreen platform) there is no XEmbed tray to watch, and no
// session bus to ask about StatusNotifier hosts: the watch says so instead of failing.
TEST(TrayHostWatch, OffX11ItSeesNoTray)
{
    const TrayHostWatch watch(QDBusConnection(QStringLiteral("no bus")));
    EXPECT_FALSE(watch.xembedTray());
    EXPECT_FALSE(watch.statusNotifierHost());
}

} // namespace
