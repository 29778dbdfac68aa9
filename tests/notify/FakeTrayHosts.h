#pragma once

#include "notify/TrayHosts.h"

// Trays that a test puts up and takes down.
class FakeTrayHosts final : public TrayHosts
{
public:
    bool statusNotifierHost() const override { return m_statusNotifier; }
    bool statusNotifierWatcher() const override { return m_watcher; }
    bool xembedTray() const override { return m_xembed; }

    // A host comes with its watcher; a watcher stays, unless taken away.
    void set(bool statusNotifier, bool xembed, bool watcher = true)
    {
        m_statusNotifier = statusNotifier;
        m_watcher = statusNotifier || watcher;
        m_xembed = xembed;
        emit changed();
    }

private:
    bool m_statusNotifier = false;
    bool m_watcher = true;
    bool m_xembed = false;
};
