/*
 * Runs the manager's terminal commands list, delete and cleanup. Each command parses its own
 * options and rejects a bad command line with exit code 2 and its usage. It then opens the
 * existing store through onStore and drives the same models that the manager window uses, with
 * CommandBoxes in place of the window's dialogs. The models' questions are answered from --yes, so
 * a refused deletion or cleanup ends with code 3, and a store fault or a missing record ends with
 * code 1.
 */
#include "ManagerCommands.h"

#include "manager/AlertManagerModel.h"
#include "store/AlertDb.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// The process exit codes that these commands return; Declined marks a question answered No.
enum ExitCode { Done = 0, Failed = 1, Usage = 2, Declined = 3 };

const char *const listUsage =
    "chimewell list [--recurring] [--sort COLUMN] [--asc|--desc] [--json]";
const char *const deleteUsage = "chimewell delete RECNO [--recurring] [--yes]";
const char *const cleanupUsage = "chimewell cleanup one-time|recurring|both [--yes]";

const QString recurringFlag = QStringLiteral("--recurring");
const QString yesFlag = QStringLiteral("--yes");

// Control characters (line breaks, tabs, escapes) are shown as escapes, so that a title
// cannot break the table's lines or drive the terminal.
QString escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// The boxes of a terminal command: a question is printed on err and answered as --yes
// says; an information box is the command's result and goes to out; a warning goes to err.
class CommandBoxes final : public MessageBoxes
{
public:
    CommandBoxes(QTextStream &out, QTextStream &err, bool yes) : m_out(out), m_err(err), m_yes(yes)
    {
    }

    // Only YesNo is treated as a question; any other set of buttons is shown and answered Ok, and
    // the icon chooses whether it goes to out or to err.
    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        if (buttons == Buttons::YesNo) {
            m_err << "chimewell: " << title << ": " << escaped(text)
                  << (m_yes ? " (answered Yes: --yes)" : " (answered No; --yes answers Yes)")
                  << Qt::endl;
            return m_yes ? Answer::Yes : Answer::No;
        }
        if (icon == Icon::Information)
            m_out << escaped(text) << Qt::endl;
        else
            m_err << "chimewell: " << title << ": " << escaped(text) << Qt::endl;
        return Answer::Ok;
    }

private:
    QTextStream &m_out;
    QTextStream &m_err;
    bool m_yes;
};

// The options of one command: flags, options with a value, and the other words in order.
struct Options {
    // The arguments that do not start with '-', in their order.
    QStringList words;
    QStringList flags;
    // Each valued option, mapped to the argument that follows it.
    QHash<QString, QString> values;
    // Set at the first bad argument, which stops the parse; empty when every argument was taken.
    QString error;

    bool has(const QString &flag) const { return flags.contains(flag); }
};

// Walks the arguments once. A word that starts with '-' must be one of the given flags or valued
// options and may appear only once. A valued option takes the next argument, which may not itself
// start with '-': `--sort --asc` fails with "--sort needs a value" rather than sorting by "--asc".
// For the same reason, `delete -3` fails with "unknown option: -3".
Options parseOptions(const QStringList &arguments, const QStringList &flags,
                     const QStringList &valued)
{
    Options o;
    for (qsizetype i = 0; i < arguments.size() && o.error.isEmpty(); ++i) {
        const QString &arg = arguments.at(i);
        if (!arg.startsWith(QLatin1Char('-'))) {
            o.words.append(arg);
        } else if (o.flags.contains(arg) || o.values.contains(arg)) {
            // A repeat is tested before the lists, so a second --yes is an error even though --yes
            // is known.
            o.error = QStringLiteral("%1 is given twice").arg(arg);
        } else if (flags.contains(arg)) {
            o.flags.append(arg);
        } else if (!valued.contains(arg)) {
            o.error = QStringLiteral("unknown option: %1").arg(arg);
        } else if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QLatin1Char('-'))) {
            o.error = QStringLiteral("%1 needs a value").arg(arg);
        } else {
            o.values.insert(arg, arguments.at(++i));
        }
    }
    return o;
}

// Prints the message with the command's usage on err and returns 2.
int usageError(QTextStream &err, const QString &message, const char *usage)
{
    err << "chimewell: " << message << " (usage: " << usage << ")" << Qt::endl;
    return Usage;
}

// Runs body on the store at storePath, which must exist: a command of the manager never
// creates one. A store that fails is reported on err.
template <typename Body>
int onStore(const QString &storePath, const Clock &clock, QTextStream &out, QTextStream &err,
            bool yes, Body body)
{
    // A missing store ends the command with code 1 before anything is opened.
    if (!QFileInfo::exists(storePath)) {
        err << "chimewell: there is no alert store at " << storePath << Qt::endl;
        return Failed;
    }
    try {
        // Declared in this order so that state, which is given db and boxes, is destroyed before
        // them when the body returns or throws.
        AlertDb db(storePath);
        CommandBoxes boxes(out, err, yes);
        SharedState state(db, clock, boxes);
        return body(state);
    } catch (const StoreError &e) {
        err << "chimewell: " << e.what() << Qt::endl;
        return Failed;
    }
}

// The words that name each list, used in messages and in the JSON "list" field.
QString kindName(bool recurring)
{
    return recurring ? QStringLiteral("recurring") : QStringLiteral("one-time");
}

// The text of a row under column i of the list.
QString cellOf(const ManagerRow &row, qsizetype column)
{
    // Column 0 is the row's text, and column i is its subItems[i - 1]; value() gives an empty
    // string when a row has fewer sub-items.
    return column == 0 ? row.text : row.subItems.value(column - 1);
}

// The list as a table: RecNo (which `chimewell delete` takes) and the columns that the
// window shows, each as wide as its widest cell.
void printTable(QTextStream &out, const AlertManagerModel &model)
{
    QList<qsizetype> shown;
    QStringList header{QStringLiteral("RecNo")};
    for (qsizetype i = 0; i < model.columns().size(); ++i) {
        // A width of 0 hides a column in the window, so it is left out here; shown keeps the
        // indexes into the full column list for cellOf.
        if (model.columns().at(i).widthTwips != 0) {
            shown.append(i);
            header.append(model.columns().at(i).header);
        }
    }
    QList<QStringList> lines{header};
    for (const ManagerRow &row : model.rows()) {
        // The RecNo is a number and needs no escaping; every other cell is escaped.
        QStringList line{QString::number(row.alert->RecNo)};
        for (qsizetype column : shown)
            line.append(escaped(cellOf(row, column)));
        lines.append(line);
    }
    // Every line has one cell per header entry (RecNo plus the shown columns), so each index fits
    // in widths.
    QList<qsizetype> widths(header.size(), 0);
    for (const QStringList &line : lines)
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line.at(i).size());
    for (const QStringList &line : lines) {
        QString text;
        for (qsizetype i = 0; i < line.size(); ++i)
            text += line.at(i).leftJustified(widths[i] + 2);
        out << text.trimmed() << "\n";
    }
}

// Unlike the table, the JSON keeps every column, hidden ones included, and its cells are not
// escaped; a width equal to defaultWidth is written as null.
QJsonObject listJson(const AlertManagerModel &model)
{
    QJsonArray columns;
    for (const ManagerColumn &column : model.columns())
        columns.append(
            QJsonObject{{QStringLiteral("key"), column.key},
                        {QStringLiteral("header"), column.header},
                        {QStringLiteral("width"), column.widthTwips == ManagerColumn::defaultWidth
                                                      ? QJsonValue()
                                                      : QJsonValue(column.widthTwips)}});
    QJsonArray rows;
    for (const ManagerRow &row : model.rows()) {
        QJsonArray cells;
        for (qsizetype i = 0; i < model.columns().size(); ++i)
            cells.append(cellOf(row, i));
        rows.append(QJsonObject{{QStringLiteral("recNo"), row.alert->RecNo},
                                {QStringLiteral("key"), row.key},
                                {QStringLiteral("tag"), row.Tag},
                                {QStringLiteral("cells"), cells}});
    }
    // OpAlertType 1 is the recurring list, the one that the commands choose with
    // opAlertTypeMouseUp(1).
    return {{QStringLiteral("list"), kindName(model.OpAlertType() == 1)},
            {QStringLiteral("sortColumn"), model.SortColumn()},
            {QStringLiteral("descending"), model.SortDescending()},
            {QStringLiteral("columns"), columns},
            {QStringLiteral("rows"), rows}};
}

// For example, counted(1, "recurring alert") gives "1 recurring alert", and counted(0, "recurring
// alert") gives "0 recurring alerts".
QString counted(int count, const char *what)
{
    return QStringLiteral("%1 %2%3")
        .arg(count)
        .arg(QLatin1String(what))
        .arg(count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// Checks everything it can before it opens the store: no extra words, not both --asc and --desc,
// and a --sort key among those the chosen list offers, with AlertDate when none is given.
int runListCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                   QTextStream &out, QTextStream &err)
{
    const QString sortOption = QStringLiteral("--sort");
    const Options o = parseOptions(arguments,
                                   {recurringFlag, QStringLiteral("--asc"),
                                    QStringLiteral("--desc"), QStringLiteral("--json")},
                                   {sortOption});
    if (!o.error.isEmpty())
        return usageError(err, o.error, listUsage);
    if (!o.words.isEmpty())
        return usageError(err, QStringLiteral("unexpected argument: %1").arg(o.words.first()),
                          listUsage);
    if (o.has(QStringLiteral("--asc")) && o.has(QStringLiteral("--desc")))
        return usageError(err, QStringLiteral("--asc and --desc cannot go together"), listUsage);
    const bool recurring = o.has(recurringFlag);
    const QStringList keys = ManagerColumns::sortKeys(recurring);
    const QString sortColumn = o.values.value(sortOption, QStringLiteral("AlertDate"));
    if (!keys.contains(sortColumn))
        return usageError(
            err,
            QStringLiteral("--sort takes %1 for the %2 list, not %3")
                .arg(keys.join(QStringLiteral(", ")), kindName(recurring), sortColumn),
            listUsage);

    return onStore(storePath, clock, out, err, false, [&](SharedState &state) {
        AlertManagerModel model(state, {}, {});
        // The list is descending unless --asc is given, so --desc only repeats the default.
        model.setSort(sortColumn, !o.has(QStringLiteral("--asc")));
        model.opAlertTypeMouseUp(recurring ? 1 : 0);
        if (o.has(QStringLiteral("--json")))
            out << QJsonDocument(listJson(model)).toJson(QJsonDocument::Compact) << "\n";
        else
            printTable(out, model);
        out.flush();
        return int(Done);
    });
}

// Finds the row with the RecNo in the chosen list, selects it as a click in the window would, and
// deletes it through the model. The model's question comes through CommandBoxes, so without --yes
// it is answered No and the command ends with code 3.
int runDeleteCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err)
{
    const Options o = parseOptions(arguments, {recurringFlag, yesFlag}, {});
    if (!o.error.isEmpty())
        return usageError(err, o.error, deleteUsage);
    if (o.words.size() != 1)
        return usageError(err, QStringLiteral("delete takes one RecNo"), deleteUsage);
    bool isNumber = false;
    // toInt fails on anything but a whole number within int's range, so "12a" and "99999999999"
    // are usage errors, as is 0.
    const int recNo = o.words.first().toInt(&isNumber);
    if (!isNumber || recNo < 1)
        return usageError(
            err, QStringLiteral("a RecNo is a whole number above 0, not %1").arg(o.words.first()),
            deleteUsage);
    const bool recurring = o.has(recurringFlag);

    return onStore(storePath, clock, out, err, o.has(yesFlag), [&](SharedState &state) {
        AlertManagerModel model(state, {}, {});
        model.opAlertTypeMouseUp(recurring ? 1 : 0);
        const auto &rows = model.rows();
        // Only the list chosen by --recurring is searched, so a RecNo from the other list is
        // reported as absent.
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [recNo](const ManagerRow &r) {
            return r.alert->RecNo == recNo;
        });
        if (row == rows.cend()) {
            err << "chimewell: there is no " << kindName(recurring) << " alert with RecNo " << recNo
                << " (chimewell list" << (recurring ? " --recurring" : "") << " shows them)"
                << Qt::endl;
            return int(Failed);
        }
        // The Tag is copied before deleteAlert runs, so the message does not read the row after
        // the deletion.
        const QString named = row->Tag;
        // rowClick takes the row's position in rows, found as its iterator's distance from the
        // start.
        model.rowClick(int(row - rows.cbegin()));
        switch (model.deleteAlert()) {
        case AlertManagerModel::DeleteOutcome::Deleted:
            out << "Deleted the " << kindName(recurring) << " alert " << recNo << ": "
                << escaped(named) << Qt::endl;
            return int(Done);
        case AlertManagerModel::DeleteOutcome::Declined: return int(Declined);
        // Both end with code 1 and print nothing here.
        case AlertManagerModel::DeleteOutcome::NothingSelected:
        case AlertManagerModel::DeleteOutcome::AlreadyGone: break;
        }
        return int(Failed);
    });
}

// Maps the kind word to the Maintenance frame's option and runs the cleanup through
// ExpiredAlertCleanUp. It then prints the count for each kind that was asked, or ends with code 3
// when its question is answered No.
int runCleanupCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                      QTextStream &out, QTextStream &err)
{
    const Options o = parseOptions(arguments, {yesFlag}, {});
    if (!o.error.isEmpty())
        return usageError(err, o.error, cleanupUsage);
    // The kinds and the options of the Maintenance frame that choose them.
    static const QHash<QString, int> options{{QStringLiteral("one-time"), 2},
                                             {QStringLiteral("recurring"), 0},
                                             {QStringLiteral("both"), 1}};
    if (o.words.size() != 1 || !options.contains(o.words.first()))
        return usageError(err, QStringLiteral("cleanup takes one-time, recurring or both"),
                          cleanupUsage);
    const QString kind = o.words.first();

    return onStore(storePath, clock, out, err, o.has(yesFlag), [&](SharedState &state) {
        ExpiredAlertCleanUp cleanUp(state, {}, {});
        cleanUp.opCleanUpAlertsMouseUp(options.value(kind));
        const ExpiredAlertCleanUp::Result result = cleanUp.cmdCleanupClick();
        // Only Declined is told apart; every other outcome prints the counts and returns 0.
        if (result.outcome == ExpiredAlertCleanUp::Outcome::Declined)
            return int(Declined);
        QStringList removed;
        // One-time counts are printed unless the kind is recurring, and recurring counts unless it
        // is one-time; "both" prints, for example, "Removed 2 one-time alerts and 1 recurring
        // alert."
        if (kind != QLatin1String("recurring"))
            removed << counted(result.removed.oneTime, "one-time alert");
        if (kind != QLatin1String("one-time"))
            removed << counted(result.removed.recurring, "recurring alert");
        out << "Removed " << removed.join(QStringLiteral(" and ")) << "." << Qt::endl;
        return int(Done);
    });
}
