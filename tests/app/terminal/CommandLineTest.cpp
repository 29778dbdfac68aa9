/*
 * Tests how the terminal front end reads its arguments. CommandLine::parse splits a raw argument
 * list into three parts: the program's own options (data folder, help), the command name, and the
 * command's remaining arguments. If it cannot use the input, it sets an error text instead.
 * MonthOptions::parse then reads the month command's arguments. Each case table is fed through the
 * parser and compared field by field, and the input line is streamed into every failure message so
 * a failing row names itself.
 */
#include "app/terminal/CommandLine.h"
#include "app/terminal/MonthCommand.h"

#include <gtest/gtest.h>

namespace {

// Splits on single spaces and drops empty pieces, so "" gives an empty list and no case can hold
// an argument that contains a space.
QStringList words(const char *line)
{
    return QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Uses the QStringList overload; the UTF-8 test calls the QByteArrayList overload with raw bytes
// instead.
CommandLine parse(const char *line)
{
    return CommandLine::parse(words(line));
}

// The program's own options go before or after the command; the rest is the command's.
TEST(CommandLine, FindsTheCommandAndItsArgumentsAmongTheOptions)
{
    // commandArguments is itself split by words(), so "" expects an empty list. The program's own
    // options are taken out from among the command's arguments, and the rest keep their order: in
    // the "month 02/2004 --data-dir D ..." row only "--data-dir D" is removed.
    const struct {
        const char *line;
        const char *command;
        const char *commandArguments;
        const char *dataDir;
        bool help;
    } cases[] = {
        {"", "", "", "", false},
        {"--data-dir /tmp/x", "", "", "/tmp/x", false},
        {"--data-dir=/tmp/x", "", "", "/tmp/x", false},
        {"--data-dir=-x", "", "", "-x", false},
        {"--data-dir D month", "month", "", "D", false},
        {"month --data-dir D", "month", "", "D", false},
        {"month 02/2004 --data-dir D --today 2/29/2004 --json", "month",
         "02/2004 --today 2/29/2004 --json", "D", false},
        {"month --help", "month", "", "", true},
        {"-h", "", "", "", true},
        {"add --title Tea", "add", "--title Tea", "", false},
    };
    for (const auto &c : cases) {
        const CommandLine line = parse(c.line);
        // Every row here must parse without error; refusals are covered by the next test.
        EXPECT_EQ(line.error, QString()) << c.line;
        EXPECT_EQ(line.command, QLatin1String(c.command)) << c.line;
        EXPECT_EQ(line.commandArguments, words(c.commandArguments)) << c.line;
        EXPECT_EQ(line.dataDir, QLatin1String(c.dataDir)) << c.line;
        EXPECT_EQ(line.help, c.help) << c.line;
    }
}

// The refusals cover a missing or empty folder, a folder that starts with a dash, a repeated
// option even with the same value, a value given to --help, any other dashed word before or after
// the command, and an unknown command name.
TEST(CommandLine, RefusesWhatItCannotUse)
{
    const struct {
        const char *line, *error;
    } cases[] = {
        {"--data-dir", "--data-dir needs a folder"},
        {"--data-dir=", "--data-dir needs a folder"},
        {"--data-dir --json month", "--data-dir needs a folder, not the option --json"},
        {"month --data-dir -x", "--data-dir needs a folder, not the option -x"},
        {"--data-dir a month --data-dir b", "--data-dir is given twice"},
        {"--data-dir=a --data-dir=a", "--data-dir is given twice"},
        {"--help --help", "--help is given twice"},
        {"--help=yes", "--help takes no value"},
        {"--today 12/13/2026", "--today is not an option of chimewell itself; a command's "
                               "options follow the command"},
        {"--today 12/13/2026 month", "--today is not an option of chimewell itself; a "
                                     "command's options follow the command"},
        {"--json", "--json is not an option of chimewell itself; a command's options follow "
                   "the command"},
        {"--frobnicate", "--frobnicate is not an option of chimewell itself; a command's "
                         "options follow the command"},
        {"monthly", "unknown command: monthly"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse(c.line).error, QLatin1String(c.error)) << c.line;
}

// An argument that is not UTF-8 cannot be held as typed: refused, naming its option,
// wherever it stands; valid text of any script passes.
TEST(CommandLine, RefusesArgumentsThatAreNotUtf8)
{
    // The arguments are raw bytes, so invalid sequences reach the parser unchanged.
    const struct {
        QByteArrayList arguments;
        const char *error; // empty: taken
    } cases[] = {
        {{"add", "--title", "caf\xe9", "--date", "3/3/2027"},
         "--title is not UTF-8 text, which Chimewell takes as typed"},
        {{"add", "--text=\xff\xfe", "--title", "Tea"},
         "--text is not UTF-8 text, which Chimewell takes as typed"},
        {{"--data-dir", "/tmp/\xc3"},
         "--data-dir is not UTF-8 text, which Chimewell takes as typed"},
        {{"delete", "\xed\xa0\x80"}, // an encoded surrogate
         "the argument \"\uFFFD\uFFFD\uFFFD\" is not UTF-8 text, which Chimewell takes as typed"},
        {{"add", "--title", "caf\xc3\xa9 \xf0\x9f\x94\x94", "--text", "\xd7\xa9\xd7\x9c"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The expected error is decoded from UTF-8 so that its replacement characters compare
        // equal with how the parser shows an argument that has no option to name.
        EXPECT_EQ(CommandLine::parse(c.arguments).error, QString::fromUtf8(c.error));
    }
    // Beyond passing, valid UTF-8 must reach the command's arguments decoded: the multi-byte
    // sequence must become the single character held in the expected list.
    EXPECT_EQ(CommandLine::parse(QByteArrayList{"add", "--title", "caf\xc3\xa9"}).commandArguments,
              (QStringList{"--title", QStringLiteral("caf\u00e9")}));
}

// Each name must start a line indented by two spaces and be followed by a space or a line end, so
// a name merely mentioned in running text does not count.
TEST(CommandLine, HelpNamesEveryCommand)
{
    const QString usage = CommandLine::usage();
    for (const char *command :
         {"month", "add", "list", "delete", "cleanup", "export", "import", "--data-dir"})
        EXPECT_TRUE(usage.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(command))) ||
                    usage.contains(QStringLiteral("\n  %1\n").arg(QLatin1String(command))))
            << command;
}

// Options may come in any order, and --today takes either the next word or =value. The month is
// held as the first day of that month, and empty input leaves both dates null and json false. The
// last case reaches December 31 of year 9999.
TEST(MonthOptions, ReadsTheMonthTodayAndJson)
{
    const MonthOptions all = MonthOptions::parse(words("02/2004 --today 2/29/2004 --json"));
    EXPECT_EQ(all.error, QString());
    EXPECT_EQ(all.month, QDate(2004, 2, 1));
    EXPECT_EQ(all.today, QDate(2004, 2, 29));
    EXPECT_TRUE(all.json);

    const MonthOptions none = MonthOptions::parse({});
    EXPECT_TRUE(none.month.isNull());
    EXPECT_TRUE(none.today.isNull());
    EXPECT_FALSE(none.json);

    const MonthOptions last = MonthOptions::parse(words("--today=12/31/9999 12/9999"));
    EXPECT_EQ(last.error, QString());
    EXPECT_EQ(last.month, QDate(9999, 12, 1));
    EXPECT_EQ(last.today, QDate(9999, 12, 31));
}

// "--json extra" shows that a stray word after the flag is read as a month and refused as one.
TEST(MonthOptions, RefusesWhatItCannotUse)
{
    const struct {
        const char *line, *error;
    } cases[] = {
        {"13/2004", "not a month as MM/YYYY: 13/2004"},
        {"2004-02", "not a month as MM/YYYY: 2004-02"},
        {"--today 2/30/2004", "--today: not a date as MM/DD/YYYY: 2/30/2004"},
        {"--json extra", "not a month as MM/YYYY: extra"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MonthOptions::parse(words(c.line)).error, QLatin1String(c.error)) << c.line;
}

} // namespace
