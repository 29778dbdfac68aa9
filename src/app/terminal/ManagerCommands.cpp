#include "ManagerCommands.h"

#include "AnnouncementCommands.h"
#include "ArgumentReader.h"
#include "CommandStore.h"
#include "TerminalMessageBoxes.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "manager/AlertManagerModel.h"
#include "store/SharedState.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Runs body on the program's state over the store at storePath, which must exist: a command
// of the manager never creates one.
template <typename Body>
int onStore(const QString &storePath, StoreUse use, const Clock &clock,
            const TerminalOutput &terminal, bool yes, Body body)
{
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
    return column == 0 ? row.text : row.subItems.value(column - 1);
}

// The list as a table: RecNo (which `chimewell delete` takes) and the columns that the
// window shows, each as wide as its widest cell.
void printTable(QTextStream &out, const AlertManagerModel &model)
{
    QList<qsizetype> shown;
    QStringList header{QStringLiteral("RecNo")};
    for (qsizetype i = 0; i < model.columns().size(); ++i) {
        if (model.columns().at(i).widthTwips != 0) {
            shown.append(i);
            header.append(model.columns().at(i).header);
        }
    }
    QList<QStringList> lines{header};
    for (const ManagerRow &row : model.rows()) {
        QStringList line{QString::number(row.alert->RecNo)};
        for (qsizetype column : shown)
            line.append(escapedForTerminal(cellOf(row, column)));
        lines.append(line);
    }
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
    return {{QStringLiteral("list"), kindName(model.OpAlertType() == 1)},
            {QStringLiteral("sortColumn"), model.SortColumn()},
            {QStringLiteral("descending"), model.SortDescending()},
            {QStringLiteral("columns"), columns},
            {QStringLiteral("rows"), rows}};
}

QString counted(int count, const char *what)
{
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
    if (snoozed && (recurring || ascending || descending || sortColumn))
        return terminal.refuse(QStringLiteral("--snoozed takes only --json"));
    if (snoozed)
        return runSnoozedList(json, storePath, clock, out, err);
    if (ascending && descending)
        return terminal.refuse(QStringLiteral("--asc and --desc cannot go together"));
    const QStringList keys = ManagerColumns::sortKeys(recurring);
    const QString column = sortColumn.value_or(QStringLiteral("AlertDate"));
    if (!keys.contains(column))
        return terminal.refuse(
            QStringLiteral("--sort takes %1 for the %2 list, not %3")
                .arg(keys.join(QStringLiteral(", ")), kindName(recurring), column));

    return onStore(storePath, StoreUse::Read, clock, terminal, false, [&](SharedState &state) {
        AlertManagerModel model(state, {}, {});
        model.setSort(column, !ascending);
        model.opAlertTypeMouseUp(recurring ? 1 : 0);
        if (json)
            out << QJsonDocument(listJson(model)).toJson(QJsonDocument::Compact) << "\n";
        else
            printTable(out, model);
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
    if (!recNoText)
        return terminal.refuse(QStringLiteral("delete needs the RecNo of an alert"));
    bool isNumber = false;
    const int recNo = recNoText->toInt(&isNumber);
    if (!isNumber || recNo < 1)
        return terminal.refuse(
            QStringLiteral("a RecNo is a whole number above 0, not %1").arg(*recNoText));

    return onStore(storePath, StoreUse::Change, clock, terminal, yes, [&](SharedState &state) {
        AlertManagerModel model(state, {}, {});
        model.opAlertTypeMouseUp(recurring ? 1 : 0);
        const auto &rows = model.rows();
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [recNo](const ManagerRow &r) {
            return r.alert->RecNo == recNo;
        });
        if (row == rows.cend())
            return terminal.fail(
                QStringLiteral("there is no %1 alert with RecNo %2 (chimewell list%3 shows them)")
                    .arg(kindName(recurring))
                    .arg(recNo)
                    .arg(recurring ? QStringLiteral(" --recurring") : QString()));
        const QString named = row->Tag;
        model.rowClick(int(row - rows.cbegin()));
        switch (model.deleteAlert()) {
        case AlertManagerModel::DeleteOutcome::Deleted:
            out << "Deleted the " << kindName(recurring) << " alert " << recNo << ": "
                << escapedForTerminal(named) << Qt::endl;
            return ExitCode::Done;
        case AlertManagerModel::DeleteOutcome::Declined: return ExitCode::Declined;
        case AlertManagerModel::DeleteOutcome::NothingSelected:
        case AlertManagerModel::DeleteOutcome::AlreadyGone:
        case AlertManagerModel::DeleteOutcome::Failed: break;
        }
        return ExitCode::Failed;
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
        cleanUp.opCleanUpAlertsMouseUp(options.value(*kind));
        const ExpiredAlertCleanUp::Result result = cleanUp.cmdCleanupClick();
        if (result.outcome == ExpiredAlertCleanUp::Outcome::Declined)
            return ExitCode::Declined;
        if (result.outcome == ExpiredAlertCleanUp::Outcome::Failed)
            return ExitCode::Failed;
        QStringList removed;
        if (*kind != QLatin1String("recurring"))
            removed << counted(result.removed.oneTime, "one-time alert");
        if (*kind != QLatin1String("one-time"))
            removed << counted(result.removed.recurring, "recurring alert");
        out << "Removed " << removed.join(QStringLiteral(" and ")) << "." << Qt::endl;
        return ExitCode::Done;
    });
}
