#include "support/FakeVdirsyncer.h"

#include "sync/Vdirsyncer.h"

#include <gtest/gtest.h>

// vdirsyncer runs with the pair as its own argument; what comes back is empty when it
// synced, else one line with its own words, for each way it can fail.
TEST(Vdirsyncer, TellsEachFailureInOneLineWithItsOwnWords)
{
    const struct {
        const char *name;
        QByteArray body;
        QString told;
    } cases[] = {
        {"synced", "echo 'Syncing b'\nexit 0\n", {}},
        {"an error of its own",
         "echo 'Syncing b' >&2\necho 'error: Unknown pair: b' >&2\n"
         "echo 'error: 1 out of 1 tasks failed.' >&2\nexit 1\n",
         QStringLiteral("vdirsyncer sync b; rm -rf x failed (exit status 1): Unknown pair: b")},
        {"no words", "exit 3\n",
         QStringLiteral("vdirsyncer sync b; rm -rf x failed (exit status 3).")},
        {"a server that does not answer", "sleep 5\n",
         QStringLiteral("vdirsyncer sync b; rm -rf x did not finish within 0.3 s and was "
                        "stopped.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const FakeVdirsyncer fake(c.body);
        EXPECT_EQ(Vdirsyncer(QStringLiteral("b; rm -rf x"), 300).sync(), c.told);
        EXPECT_EQ(fake.calls(), QByteArray("sync b; rm -rf x\n"));
    }

    ScopedEnvironment nowhere;
    nowhere.set("PATH", QByteArray("/nonexistent"));
    const QString missing = Vdirsyncer(QStringLiteral("b")).sync();
    EXPECT_TRUE(missing.startsWith(QStringLiteral("vdirsyncer sync b could not be run: ")))
        << missing.toStdString();
    EXPECT_TRUE(missing.endsWith(QStringLiteral("(Debian's package vdirsyncer installs it).")));
}
