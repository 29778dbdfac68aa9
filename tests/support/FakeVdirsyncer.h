#pragma once

#include "ScopedEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A `vdirsyncer` of the test's own, first on PATH while it lives: a shell script whose
// body the test gives. Each run appends its arguments to calls().
class FakeVdirsyncer
{
public:
    explicit FakeVdirsyncer(const QByteArray &body)
        : m_calls(m_dir.filePath(QStringLiteral("calls")))
    {
        QFile script(m_dir.filePath(QStringLiteral("vdirsyncer")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(m_calls) + "'\n" + body);
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        m_environment.set("PATH", QFile::encodeName(m_dir.path()) + ':' + qgetenv("PATH"));
    }

    // One line per run: "sync PAIR".
    QByteArray calls() const
    {
        QFile file(m_calls);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QString m_calls;
    ScopedEnvironment m_environment;
};
