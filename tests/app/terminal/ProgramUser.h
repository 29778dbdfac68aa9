/*
 * Runs the built program as a child whose HOME and XDG configuration folders all lie inside one
 * temporary folder. It returns the exit status with stdout and stderr decoded from UTF-8. The
 * autostart entry is looked for under that folder's config, and exec reads that entry's Exec key,
 * so tests can check what starting at login would run.
 */
#pragma once

#include "support/Files.h"

#include "notify/DesktopEntryText.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct ProgramRun {
    int code;
    QString out;
    QString err;
};

// The program, run from its build folder by a user whose folders are all in a temporary
// folder: the machine's own autostart entries play no part.
struct ProgramUser {
    ProgramRun chimewell(const QStringList &arguments) const
    {
        return run(QStringLiteral(CHIMEWELL_BINARY), arguments, environment());
    }
    QProcessEnvironment environment() const
    {
        // Starts from the current environment, so everything but these three variables is
        // inherited.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        // The system-wide configuration folders are replaced as well, so entries found there play
        // no part.
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("xdg")));
        return env;
    }
    static ProgramRun run(const QString &program, const QStringList &arguments,
                          const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        if (!process.waitForFinished(20000))
            ADD_FAILURE() << "it did not end";
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString entry() const { return config + QStringLiteral("/autostart/chimewell.desktop"); }
    QString exec() const
    {
        return DesktopEntryText::readMainGroup(bytesOf(entry())).value(QStringLiteral("Exec"));
    }

    QTemporaryDir home;
    // Initialised from home, which is declared first and so exists when this is built.
    QString config = home.filePath(QStringLiteral("config"));
};
