/*
 * Reads the program's arguments into a CommandLine holding the command (window, month or help),
 * the data folder, the month, today's date and the JSON switch. parse walks the arguments once,
 * left to right, using the two regex readers for dates. It stops at the first argument it cannot
 * use and returns the line read so far, with a message in error.
 */
#include "CommandLine.h"

#include <QRegularExpression>

namespace {

// Takes one or two month digits and a four-digit year and gives the first of that month. For
// example, "3/2024" gives 1 March 2024. A text that does not match gives a null date, and
// "13/2024" gives an invalid one.
QDate parseMonth(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{4})$)"));
    const auto m = re.match(text);
    return m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : QDate();
}

// "2/30/2024" matches the pattern but makes an invalid QDate, so the caller's validity check
// refuses it.
QDate parseDay(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    const auto m = re.match(text);
    return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt())
                        : QDate();
}

} // namespace

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: chimewell [--data-dir DIR]\n"
        "       chimewell month [MM/YYYY] [--today MM/DD/YYYY] [--data-dir DIR] [--json]\n"
        "\n"
        "Without a command, starts the reminder program in the notification area.\n"
        "  month          prints a month's calendar with its alerts and holidays\n"
        "  --data-dir DIR keeps the alert store in DIR instead of Data/ beside the program\n"
        "  --today DATE   takes DATE as today (month only)\n"
        "  --json         prints the month as one JSON object (month only)\n");
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    auto fail = [&line](const QString &message) {
        line.error = message;
        return line;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        // Help does not end the walk: the later arguments are still read and can still fail.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            line.command = Command::Help;
        } else if (arg == QLatin1String("--data-dir")) {
            // An empty folder name counts as missing.
            if (!hasValue || arguments.at(i + 1).isEmpty())
                return fail(QStringLiteral("--data-dir needs a folder"));
            line.dataDir = arguments.at(++i);
        } else if (arg == QLatin1String("--today")) {
            if (!hasValue)
                return fail(QStringLiteral("--today needs a date as MM/DD/YYYY"));
            line.today = parseDay(arguments.at(++i));
            if (!line.today.isValid())
                return fail(
                    QStringLiteral("--today: not a date as MM/DD/YYYY: %1").arg(arguments.at(i)));
        } else if (arg == QLatin1String("--json")) {
            line.json = true;
        } else if (arg == QLatin1String("month") && line.command == Command::Window && i == 0) {
            line.command = Command::Month;
        } else if (line.command == Command::Month && !arg.startsWith(QLatin1Char('-')) &&
                   line.month.isNull()) {
            line.month = parseMonth(arg);
            if (!line.month.isValid())
                return fail(QStringLiteral("not a month as MM/YYYY: %1").arg(arg));
        } else {
            return fail(QStringLiteral("unknown argument: %1").arg(arg));
        }
    }
    // Only the window command is refused these options; help accepts them.
    if (line.command == Command::Window && (line.json || line.today.isValid()))
        return fail(QStringLiteral("--json and --today go with the month command"));
    return line;
}
