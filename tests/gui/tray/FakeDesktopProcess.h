#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

// One of the test folder's stand-ins for a desktop service (the notification daemon, the
// StatusNotifierWatcher), run as its own process on the test's session bus. It is up once
// it has said "ready", and gone, with its bus name, when this object is.
class FakeDesktopProcess
{
public:
    FakeDesktopProcess(const QString &script, const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments);
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) {
        }
        m_ready = m_process.readLine().trimmed() == "ready";
        EXPECT_TRUE(m_ready) << script.toStdString() << " did not start";
    }
    ~FakeDesktopProcess() { stop(); }

    bool ready() const { return m_ready; }

    // Ends it as a crash or a logout would.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    // A method of the stand-in's own, called as a test would from outside.
    static QDBusMessage callBlocking(const QString &service, const QString &path,
                                     const QString &interface, const QString &method,
                                     const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
    }

private:
    QProcess m_process;
    bool m_ready = false;
};
