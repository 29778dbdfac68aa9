/*
 * Runs four alert manager commands from a terminal. Each reads its arguments with ArgumentReader,
 * refuses bad ones through TerminalOutput, and then works on the store inside onCommandStore. list
 * reads rows straight from AlertDb in the manager's sort order and prints them as a table or
 * streams them as JSON. delete, modify and cleanup drive AlertManagerModel or ExpiredAlertCleanUp
 * the way the window's clicks would, with TerminalMessageBoxes answering their questions from
 * --yes. Each returns the ExitCode that becomes the process's status.
 */
#include "ManagerCommands.h"

#include "AlertOptions.h"
#include "AnnouncementCommands.h"
#include "ArgumentReader.h"
#include "CommandStore.h"
#include "JsonStream.h"
#include "TerminalMessageBoxes.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "editor/AlertEditorModel.h"
#include "editor/AlertSave.h"
#include "manager/AlertManagerModel.h"
#include "store/SharedState.h"

#include <QHash>
#include <algorithm>

namespace {

// Runs body on the program's state over the store at storePath, which must exist: a command
// of the manager never creates one.
template <typename Body>
int onStore(const QString &storePath, StoreUse use, const Clock &clock,
            const TerminalOutput &terminal, bool yes, Body body)
{
    // The boxes and the state live only for the body's call, built over the database that
    // onCommandStore opened.
    return onCommandStore(storePath, use, terminal, [&](AlertDb &db) {
        TerminalMessageBoxes boxes(terminal, yes);
        SharedState state(db, clock, boxes);
        return body(state);
    });
}

QString kindName(bool recurring)
{
    return recurring ? QStringLiteral("recurring") : QStringLiteral("one-time");
}

// The text of a row under column i of the list.
QString cellOf(const ManagerRow &row, qsizetype column)
{
    // Column 0 is the row's own text and later columns come from subItems shifted by one;
    // QList::value gives an empty string past its end.
    return column == 0 ? row.text : row.subItems.value(column - 1);
}

// What `chimewell list` was asked for.
struct ListRequest {
    bool recurring = false;
    QString sortColumn;
    bool descending = true;
};

// The manager's rows of the list, in its order, one at a time as the store gives them.
void forEachListRow(const AlertDb &db, const ListRequest &list,
                    const std::function<void(const ManagerRow &)> &visit)
{
    // An unknown name falls back to the alert date, though runListCommand has already checked the
    // name against sortKeys.
    const AlertDb::SortColumn column =
        ManagerColumns::sortColumnOf(list.sortColumn).value_or(AlertDb::SortColumn::AlertDate);
    if (list.recurring)
        db.forEachRecurringAlertSorted(column, list.descending, [&](const RecurringAlertRow &row) {
            visit(listedRowOf(row));
        });
    else
        db.forEachOneTimeAlertSorted(column, list.descending,
                                     [&](const OneTimeAlertRow &row) { visit(listedRowOf(row)); });
}

// The manager's columns: an empty recurring list keeps the one-time list's columns.
QList<ManagerColumn> listColumns(bool recurring, bool hasRows)
{
    QList<ManagerColumn> columns = ManagerColumns::common();
    // The recurring columns are added only when the list is recurring and has rows.
    if (recurring && hasRows)
        columns += ManagerColumns::recurringOnly();
    return columns;
}

// The list as a table: RecNo (which `chimewell delete` takes) and the columns that the
// window shows, each as wide as its widest cell (so the rows are held until the widths
// are known).
void printTable(QTextStream &out, const AlertDb &db, const ListRequest &list)
{
    QList<QStringList> rows;
    // Rows are built with the recurring columns whenever they are asked for; a row exists only in
    // a non-empty list, so this agrees with the header built below.
    const QList<ManagerColumn> columns = listColumns(list.recurring, true);
    forEachListRow(db, list, [&](const ManagerRow &row) {
        QStringList line{QString::number(row.RecNo)};
        // Columns with widthTwips 0 are left out of the table, but i still counts them, so cellOf
        // reads the right cell.
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns.at(i).widthTwips != 0)
                line.append(escapedForTerminal(cellOf(row, i)));
        rows.append(line);
    });
    QStringList header{QStringLiteral("RecNo")};
    // The header uses the real row count, so an empty recurring list shows the one-time columns.
    for (const ManagerColumn &column : listColumns(list.recurring, !rows.isEmpty()))
        if (column.widthTwips != 0)
            header.append(column.header);
    QList<qsizetype> widths(header.size(), 0);
    const auto widen = [&widths](const QStringList &line) {
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line.at(i).size());
    };
    widen(header);
    for (const QStringList &line : std::as_const(rows))
        widen(line);
    const auto print = [&](const QStringList &line) {
        QString text;
        for (qsizetype i = 0; i < line.size(); ++i)
            text += line.at(i).leftJustified(widths[i] + 2);
        out << text.trimmed() << "\n";
    };
    print(header);
    for (const QStringList &line : std::as_const(rows))
        print(line);
}

// The list as one JSON object, written a row at a time. The columns go before the rows
// and depend on whether there are any, so they are written at the first row.
void printJson(QTextStream &out, const AlertDb &db, const ListRequest &list)
{
    JsonStream json(out);
    QList<ManagerColumn> columns;
    // The head writes the members in name order, columns, descending, list, rows, as JsonStream
    // requires; sortColumn comes last, after rows.
    const auto begin = [&](bool hasRows) {
        columns = listColumns(list.recurring, hasRows);
        json.beginObject().name(QStringLiteral("columns")).beginArray();
        for (const ManagerColumn &column : std::as_const(columns)) {
            json.beginObject()
                .name(QStringLiteral("header"))
                .value(column.header)
                .name(QStringLiteral("key"))
                .value(column.key)
                .name(QStringLiteral("width"));
            // A column at the default width is written as null, any other width as its number.
            if (column.widthTwips == ManagerColumn::defaultWidth)
                json.null();
            else
                json.value(column.widthTwips);
            json.endObject();
        }
        json.endArray()
            .name(QStringLiteral("descending"))
            .value(list.descending)
            .name(QStringLiteral("list"))
            .value(kindName(list.recurring))
            .name(QStringLiteral("rows"))
            .beginArray();
    };
    forEachListRow(db, list, [&](const ManagerRow &row) {
        // The head is written at the first row so that the columns can depend on whether any row
        // exists.
        if (columns.isEmpty())
            begin(true);
        json.beginObject().name(QStringLiteral("cells")).beginArray();
        // Unlike the table, each column's cell is written, hidden ones too, so the cells line up
        // with the columns array.
        for (qsizetype i = 0; i < columns.size(); ++i)
            json.value(cellOf(row, i));
        // The row's members follow in name order: cells, key, recNo, tag.
        json.endArray()
            .name(QStringLiteral("key"))
            .value(row.key)
            .name(QStringLiteral("recNo"))
            .value(row.RecNo)
            .name(QStringLiteral("tag"))
            .value(row.Tag)
            .endObject();
    });
    // No row came, so the head is written without the recurring columns and the empty rows array
    // is then closed.
    if (columns.isEmpty())
        begin(false);
    json.endArray().name(QStringLiteral("sortColumn")).value(list.sortColumn).endObject();
    // The last endObject brings the depth to 0, which flushes the pending text, so the newline
    // follows the whole document.
    out << "\n";
}

// The RecNo a command was given; refuses a missing one or one that is not a RecNo.
std::optional<int> readRecNo(const std::optional<QString> &text, const QString &command,
                             const TerminalOutput &terminal)
{
    if (!text) {
        terminal.refuse(QStringLiteral("%1 needs the RecNo of an alert").arg(command));
        return std::nullopt;
    }
    bool isNumber = false;
    // toInt fails on text such as 12a or on values beyond int range; 0 and negative numbers are
    // refused as well.
    const int recNo = text->toInt(&isNumber);
    if (!isNumber || recNo < 1) {
        terminal.refuse(QStringLiteral("a RecNo is a whole number above 0, not %1").arg(*text));
        return std::nullopt;
    }
    return recNo;
}

// Selects the alert's row in the manager's list of its kind, as a click does; tells when
// there is none. Returns its tag.
std::optional<QString> chooseAlert(AlertManagerModel &model, bool recurring, int recNo,
                                   const TerminalOutput &terminal)
{
    // The manager is switched to the one-time (0) or recurring (1) list before the search, so
    // rows() holds alerts of the asked kind.
    model.opAlertTypeMouseUp(recurring ? 1 : 0);
    const auto &rows = model.rows();
    const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                  [recNo](const ManagerRow &r) { return r.RecNo == recNo; });
    if (row == rows.cend()) {
        terminal.fail(
            QStringLiteral("there is no %1 alert with RecNo %2 (chimewell list%3 shows them)")
                .arg(kindName(recurring))
                .arg(recNo)
                .arg(recurring ? QStringLiteral(" --recurring") : QString()));
        return std::nullopt;
    }
    const QString tag = row->Tag;
    // The tag is copied before the click, and the row's index in rows() is what rowClick takes.
    model.rowClick(int(row - rows.cbegin()));
    return tag;
}

QString counted(int count, const char *what)
{
    // For example, counted(1, "one-time alert") gives "1 one-time alert" and counted(0, ...) gives
    // "0 one-time alerts".
    return QStringLiteral("%1 %2%3")
        .arg(count)
        .arg(QLatin1String(what))
        .arg(count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

int runListCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                   QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("list"));
    bool recurring = false, ascending = false, descending = false, json = false, snoozed = false;
    std::optional<QString> sortColumn;
    ArgumentReader reader(arguments);
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--recurring"))
            recurring = reader.flag();
        else if (name == QLatin1String("--asc"))
            ascending = reader.flag();
        else if (name == QLatin1String("--desc"))
            descending = reader.flag();
        else if (name == QLatin1String("--json"))
            json = reader.flag();
        else if (name == QLatin1String("--sort"))
            sortColumn = reader.value(QStringLiteral("a column"));
        else if (name == QLatin1String("--snoozed"))
            snoozed = reader.flag();
        else
            reader.refuseUnexpected();
    }
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    // --snoozed lists something else, so the list's own options cannot go with it; this is checked
    // before --asc and --desc are compared.
    if (snoozed && (recurring || ascending || descending || sortColumn))
        return terminal.refuse(QStringLiteral("--snoozed takes only --json"));
    if (snoozed)
        return runSnoozedList(json, storePath, clock, out, err);
    if (ascending && descending)
        return terminal.refuse(QStringLiteral("--asc and --desc cannot go together"));
    // The sort names differ between the two lists, so the check uses the kind that was asked for.
    const QStringList keys = ManagerColumns::sortKeys(recurring);
    const QString column = sortColumn.value_or(QStringLiteral("AlertDate"));
    if (!keys.contains(column))
        return terminal.refuse(
            QStringLiteral("--sort takes %1 for the %2 list, not %3")
                .arg(keys.join(QStringLiteral(", ")), kindName(recurring), column));

    // Descending unless --asc is given: with neither flag the latest date comes first.
    const ListRequest list{recurring, column, !ascending};
    // StoreUse::Read: listing never changes the store.
    return onCommandStore(storePath, StoreUse::Read, terminal, [&](AlertDb &db) {
        if (json)
            printJson(out, db, list);
        else
            printTable(out, db, list);
        out.flush();
        return ExitCode::Done;
    });
}

int runDeleteCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("delete"));
    bool recurring = false, yes = false;
    std::optional<QString> recNoText;
    ArgumentReader reader(arguments);
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--recurring"))
            recurring = reader.flag();
        else if (name == QLatin1String("--yes"))
            yes = reader.flag();
        else
            reader.takeWord(recNoText);
    }
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    const std::optional<int> recNo = readRecNo(recNoText, QStringLiteral("delete"), terminal);
    if (!recNo)
        return ExitCode::Usage;

    return onStore(storePath, StoreUse::Change, clock, terminal, yes, [&](SharedState &state) {
        AlertManagerModel model(state, {}, {});
        const std::optional<QString> named = chooseAlert(model, recurring, *recNo, terminal);
        if (!named)
            return ExitCode::Failed;
        // Only Deleted prints a line. Declined gives exit 3; any other outcome, including an alert
        // already gone, gives 1.
        switch (model.deleteAlert()) {
        case AlertManagerModel::DeleteOutcome::Deleted:
            out << "Deleted the " << kindName(recurring) << " alert " << *recNo << ": "
                << escapedForTerminal(*named) << Qt::endl;
            return ExitCode::Done;
        case AlertManagerModel::DeleteOutcome::Declined: return ExitCode::Declined;
        case AlertManagerModel::DeleteOutcome::NothingSelected:
        case AlertManagerModel::DeleteOutcome::AlreadyGone:
        case AlertManagerModel::DeleteOutcome::Failed: break;
        }
        return ExitCode::Failed;
    });
}

int runModifyCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                     QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("modify"));
    bool recurring = false;
    std::optional<QString> recNoText;
    AlertOptions options;
    // The callback gets what AlertOptions passes on to it: --recurring, and any other word as the
    // RecNo.
    if (const QString error = options.read(arguments, {},
                                           [&](ArgumentReader &reader) {
                                               if (reader.name() == QLatin1String("--recurring"))
                                                   recurring = reader.flag();
                                               else
                                                   reader.takeWord(recNoText);
                                           });
        !error.isEmpty())
        return terminal.refuse(error);
    const std::optional<int> recNo = readRecNo(recNoText, QStringLiteral("modify"), terminal);
    if (!recNo)
        return ExitCode::Usage;

    // This is built here rather than through onStore because the boxes are asked afterwards
    // whether a question was declined or a box failed.
    return onCommandStore(storePath, StoreUse::Change, terminal, [&](AlertDb &db) {
        TerminalMessageBoxes boxes(terminal, options.yes);
        SharedState state(db, clock, boxes);
        // The manager's Modify: the editor opened on the chosen alert, set as a person
        // would, and its Set.
        QString refused;
        std::optional<AlertRecord> stored;
        // Given to the model as the way to open the editor. It returns the stored record, or
        // nothing when the options are refused or the save does not go through.
        const auto openEditor = [&](const AlertRecord &alert) -> std::optional<AlertRecord> {
            AlertEditorModel editor(boxes);
            editor.fill(alert);
            // The refusal is kept outside the editor so that, after modifyAlert, it is reported as
            // exit 2.
            refused = options.applyTo(editor);
            if (!refused.isEmpty())
                return std::nullopt;
            AlertSave save(state, [](QDate) {}); // no calendar on a terminal
            if (save.save(editor))
                stored = save.stored();
            return stored;
        };
        AlertManagerModel model(state, openEditor, {});
        if (!chooseAlert(model, recurring, *recNo, terminal))
            return ExitCode::Failed;
        // After modifyAlert the outcome is read in this order: a refusal gives 2, a stored record
        // 0, a declined question 3, a failed box 1, and anything else 2.
        model.modifyAlert();
        if (!refused.isEmpty())
            return terminal.refuse(refused);
        if (stored) {
            out << "Changed the " << kindName(recurring) << " alert " << *recNo;
            // The options can turn the alert into the other kind, and the line then says so.
            if (stored->MultiAlert != recurring)
                out << " into a " << kindName(stored->MultiAlert) << " one";
            out << ": " << escapedForTerminal(stored->Key) << Qt::endl;
            return ExitCode::Done;
        }
        if (boxes.declined())
            return ExitCode::Declined;
        return boxes.failed() ? ExitCode::Failed : ExitCode::Usage;
    });
}

int runCleanupCommand(const QStringList &arguments, const QString &storePath, const Clock &clock,
                      QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("cleanup"));
    bool yes = false;
    std::optional<QString> kind;
    ArgumentReader reader(arguments);
    while (reader.next()) {
        if (reader.name() == QLatin1String("--yes"))
            yes = reader.flag();
        else
            reader.takeWord(kind);
    }
    if (!reader.error().isEmpty())
        return terminal.refuse(reader.error());
    // The kinds and the options of the Maintenance frame that choose them.
    static const QHash<QString, int> options{{QStringLiteral("one-time"), 2},
                                             {QStringLiteral("recurring"), 0},
                                             {QStringLiteral("both"), 1}};
    if (!kind)
        return terminal.refuse(QStringLiteral("cleanup needs one-time, recurring or both"));
    if (!options.contains(*kind))
        return terminal.refuse(
            QStringLiteral("cleanup takes one-time, recurring or both, not %1").arg(*kind));

    return onStore(storePath, StoreUse::Change, clock, terminal, yes, [&](SharedState &state) {
        ExpiredAlertCleanUp cleanUp(state, {}, {});
        // The option is selected as a click would select it, and the clean-up then runs as its
        // button does.
        cleanUp.opCleanUpAlertsMouseUp(options.value(*kind));
        const ExpiredAlertCleanUp::Result result = cleanUp.cmdCleanupClick();
        if (result.outcome == ExpiredAlertCleanUp::Outcome::Declined)
            return ExitCode::Declined;
        if (result.outcome == ExpiredAlertCleanUp::Outcome::Failed)
            return ExitCode::Failed;
        QStringList removed;
        // Each kind asked for gets its count, and both gives two counts joined with "and", such as
        // "Removed 2 one-time alerts and 1 recurring alert."
        if (*kind != QLatin1String("recurring"))
            removed << counted(result.removed.oneTime, "one-time alert");
        if (*kind != QLatin1String("one-time"))
            removed << counted(result.removed.recurring, "recurring alert");
        out << "Removed " << removed.join(QStringLiteral(" and ")) << "." << Qt::endl;
        return ExitCode::Done;
    });
}
