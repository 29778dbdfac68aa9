/*
 * Splits the program's arguments into its own options and a command with that command's arguments,
 * and builds the usage text from the list of terminal commands. The byte form decodes each
 * argument as UTF-8. It keeps a lossy decoding of any that fail so the walk can go on, and then
 * replaces any error with one that names the first bad argument.
 */
#include "CommandLine.h"

#include "ArgumentReader.h"
#include "TerminalCommand.h"

#include "store/UserText.h"

namespace {

// What a refusal names an argument i that is not UTF-8 by: its option when it is one's
// value, written after it or after its '='.
QString nameOfArgument(const QStringList &decoded, qsizetype i)
{
    // "--text=…" is named as --text, and a bad word after "--title" is named as --title. A "-" or
    // a "--x=y" before the bad word does not count as an option that owns it.
    const QString &argument = decoded.at(i);
    if (argument.startsWith(QLatin1String("--")) && argument.contains(QLatin1Char('=')))
        return argument.section(QLatin1Char('='), 0, 0);
    if (i > 0 && decoded.at(i - 1).size() > 1 && decoded.at(i - 1).startsWith(QLatin1Char('-')) &&
        !decoded.at(i - 1).contains(QLatin1Char('=')))
        return decoded.at(i - 1);
    return QStringLiteral("the argument \"%1\"").arg(argument);
}

} // namespace

QString CommandLine::usage()
{
    QString text =
        QStringLiteral("Usage: chimewell [--data-dir DIR]\n"
                       "       chimewell COMMAND [ITS ARGUMENTS] [--data-dir DIR]\n"
                       "       chimewell --help\n"
                       "\n"
                       "Without a command, starts the reminder program in the notification area.\n"
                       "The commands need no display:\n");
    for (const TerminalCommand &command : terminalCommands()) {
        // trimmed drops the trailing space left by a command with no arguments.
        const QString synopsis = command.name + QLatin1Char(' ') + command.arguments;
        text += QStringLiteral("  %1\n      %2\n").arg(synopsis.trimmed(), command.summary);
    }
    text += QStringLiteral(
        "\n"
        "Options, before or after the command:\n"
        "  --data-dir DIR  keeps the alert store in DIR instead of the folder named below\n"
        "  --help          shows this text\n"
        "\n"
        "Each option is given once. Its value follows it, or an '=' (--text=\"-2 degrees\" for\n"
        "a value that begins with '-'). A command's question is answered No, or Yes with --yes.\n");
    return text;
}

CommandLine CommandLine::parse(const QByteArrayList &arguments)
{
    QStringList decoded;
    qsizetype firstBad = -1;
    for (const QByteArray &argument : arguments) {
        const auto text = UserText::fromUtf8(argument);
        // The lossy text still goes through the parse, so the argument's place, and the option
        // before it, can be named.
        decoded.append(text.value_or(QString::fromUtf8(argument)));
        if (!text && firstBad < 0)
            firstBad = decoded.size() - 1;
    }
    CommandLine line = parse(decoded);
    // This overwrites any error the parse found, so a bad encoding is always what gets reported.
    if (firstBad >= 0)
        line.error = QStringLiteral("%1 is not UTF-8 text, which Chimewell takes as typed")
                         .arg(nameOfArgument(decoded, firstBad));
    return line;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    ArgumentReader reader(arguments);
    // --help, -h and --data-dir are taken wherever they stand, even after the command word. Every
    // other argument after the command word goes to the command as given, "=value" included.
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            line.help = reader.flag();
        } else if (name == QLatin1String("--data-dir")) {
            line.dataDir = reader.value(QStringLiteral("a folder"));
        } else if (!line.command.isEmpty()) {
            line.commandArguments.append(reader.current());
        } else if (reader.isOption()) {
            reader.refuse(QStringLiteral("%1 is not an option of chimewell itself; a command's "
                                         "options follow the command")
                              .arg(reader.current()));
        } else if (!findTerminalCommand(name)) {
            reader.refuse(QStringLiteral("unknown command: %1").arg(name));
        } else {
            line.command = name;
        }
    }
    line.error = reader.error();
    return line;
}
