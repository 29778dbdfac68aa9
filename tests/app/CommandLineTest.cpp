/*
 * Checks that CommandLine::parse turns a space-separated line into a command with its month, today
 * date, data folder and json flag. It also checks that malformed, extra or unknown arguments leave
 * a non-empty error.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

CommandLine parse(const char *line)
{
    // Splitting on single spaces and dropping empty parts makes runs of spaces act as one
    // separator, so a test line cannot hold an argument that contains a space.
    return CommandLine::parse(
        QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

TEST(CommandLine, ReadsTheCommands)
{
    const CommandLine window = parse("--data-dir /tmp/x");
    EXPECT_EQ(window.command, CommandLine::Command::Window);
    EXPECT_EQ(window.dataDir, QLatin1String("/tmp/x"));

    // The month 02/2004 yields its first day, 2004-02-01, while --today takes a full date;
    // 2/29/2004 is valid because 2004 is a leap year, unlike 2/30/2004 below.
    const CommandLine month = parse("month 02/2004 --today 2/29/2004 --json");
    EXPECT_EQ(month.error, QString());
    EXPECT_EQ(month.command, CommandLine::Command::Month);
    EXPECT_EQ(month.month, QDate(2004, 2, 1));
    EXPECT_EQ(month.today, QDate(2004, 2, 29));
    EXPECT_TRUE(month.json);

    const CommandLine plain = parse("month");
    EXPECT_TRUE(plain.month.isNull());
    EXPECT_FALSE(plain.json);
    EXPECT_EQ(parse("--help").command, CommandLine::Command::Help);
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    const char *bad[] = {
        "month 13/2004", "month 2004-02", "month 02/2004 03/2004", "month --today 2/30/2004",
        "month --today", "--data-dir",    "--frobnicate",          "month --json extra",
        "--json",        "monthly"};
    for (const char *line : bad)
        EXPECT_NE(parse(line).error, QString()) << line;
}

} // namespace
