#include "AddCommand.h"

#include "ArgumentReader.h"
#include "CommandStore.h"
#include "TerminalMessageBoxes.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "editor/AlertEditorModel.h"
#include "editor/AlertSave.h"
#include "editor/EditorChoices.h"
#include "store/DateText.h"
#include "store/SharedState.h"
#include "store/UserText.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

namespace {

// The options that take a value, with what the value must be.
const QHash<QString, QString> valueOptions = {
    {QStringLiteral("--title"), QStringLiteral("a title")},
    {QStringLiteral("--date"), QStringLiteral("a date as MM/DD/YYYY")},
    {QStringLiteral("--time"), QStringLiteral("a time as HH:NN AM or HH:NN PM")},
    {QStringLiteral("--text"), QStringLiteral("a text")},
    {QStringLiteral("--frequency"), QStringLiteral("a frequency")},
    {QStringLiteral("--every"), QStringLiteral("a count")},
    {QStringLiteral("--unit"), QStringLiteral("a unit")},
    {QStringLiteral("--until"), QStringLiteral("a date and time")},
    {QStringLiteral("--for"), QStringLiteral("a count")},
    {QStringLiteral("--for-unit"), QStringLiteral("a unit")},
    {QStringLiteral("--runs"), QStringLiteral("a count")}};
// An empty title is the editor's to refuse, in its own words; an empty text is a text.
const QStringList mayBeEmpty = {QStringLiteral("--title"), QStringLiteral("--text")};

// In the order of their codes.
const QStringList frequencyNames = {QStringLiteral("once"),    QStringLiteral("hourly"),
                                    QStringLiteral("daily"),   QStringLiteral("weekly"),
                                    QStringLiteral("monthly"), QStringLiteral("yearly"),
                                    QStringLiteral("every")};
const QStringList unitNames = {QStringLiteral("minute"), QStringLiteral("hour"),
                               QStringLiteral("day"),    QStringLiteral("week"),
                               QStringLiteral("month"),  QStringLiteral("year")};

// A time of day as the editor's dial holds it: "HH:NN" and its half of the day.
struct DialTime {
    QString hourMinute;
    bool pm = false;
};

struct AddOptions {
    QString title;
    QString date;
    DialTime time;
    QString text;
    EditorChoices choices;
    QString untilDate;
    std::optional<DialTime> untilTime;
    bool yes = false;
};

std::optional<DialTime> readDialTime(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2}):(\d{2}) ?([AaPp][Mm])$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    if (hour < 1 || hour > 12 || minute > 59)
        return std::nullopt;
    return DialTime{QStringLiteral("%1:%2")
                        .arg(hour, 2, 10, QLatin1Char('0'))
                        .arg(minute, 2, 10, QLatin1Char('0')),
                    m.captured(3).toUpper() == QLatin1String("PM")};
}

// A date that exists, as the program's date text ("2/3/2027"); none for "02/30/2027".
std::optional<QString> editorDate(const QString &text)
{
    const auto date = DateText::readDate(text);
    return date ? std::optional(DateText::dateText(*date)) : std::nullopt;
}

std::optional<int> readCount(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\d{1,2}$)"));
    if (!re.match(text).hasMatch() || text.toInt() < 1)
        return std::nullopt;
    return text.toInt();
}

// Reads the options into `options`; returns why they cannot be used, or empty text.
QString parse(const QStringList &args, AddOptions &options)
{
    QHash<QString, QString> given;
    ArgumentReader reader(args);
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--yes"))
            options.yes = reader.flag();
        else if (valueOptions.contains(name))
            given.insert(name, reader.value(valueOptions.value(name),
                                            mayBeEmpty.contains(name)
                                                ? ArgumentReader::EmptyValue::Allowed
                                                : ArgumentReader::EmptyValue::Refused));
        else
            reader.refuseUnexpected();
    }
    if (!reader.error().isEmpty())
        return reader.error();
    for (const char *required : {"--title", "--date", "--time"})
        if (!given.contains(QLatin1String(required)))
            return QStringLiteral("%1 is required").arg(QLatin1String(required));

    options.title = given.value(QStringLiteral("--title"));
    if (UserText::characterCount(UserText::trimmed(options.title)) > AlertEditorModel::titleLimit)
        return QStringLiteral("--title: at most %1 characters").arg(AlertEditorModel::titleLimit);
    const QString date = given.value(QStringLiteral("--date"));
    const auto startDate = editorDate(date);
    if (!startDate)
        return QStringLiteral("--date: not a date as MM/DD/YYYY: %1").arg(date);
    options.date = *startDate;
    const QString time = given.value(QStringLiteral("--time"));
    const auto start = readDialTime(time);
    if (!start)
        return QStringLiteral("--time: not a time as HH:NN AM or HH:NN PM: %1").arg(time);
    options.time = *start;
    options.text = given.value(QStringLiteral("--text"));

    EditorChoices &c = options.choices;
    if (given.contains(QStringLiteral("--frequency"))) {
        const QString name = given.value(QStringLiteral("--frequency"));
        c.frequencyCode = int(frequencyNames.indexOf(name.toLower())) + 1;
        if (c.frequencyCode == 0)
            return QStringLiteral("--frequency: one of %1, not %2")
                .arg(frequencyNames.join(QStringLiteral(", ")), name);
    }
    // Each count is 1..99 and each unit one of the list.
    QString error;
    const auto count = [&](const QString &option, int &into) {
        if (!given.contains(option))
            return;
        const auto value = readCount(given.value(option));
        if (!value)
            error =
                QStringLiteral("%1: a count from 1 to 99, not %2").arg(option, given.value(option));
        into = value.value_or(into);
    };
    const auto unit = [&](const QString &option, int &into) {
        if (!given.contains(option))
            return;
        const qsizetype index = unitNames.indexOf(given.value(option).toLower());
        if (index < 0)
            error = QStringLiteral("%1: one of %2, not %3")
                        .arg(option, unitNames.join(QStringLiteral(", ")), given.value(option));
        into = int(index) + 1;
    };

    const bool hasEvery =
        given.contains(QStringLiteral("--every")) || given.contains(QStringLiteral("--unit"));
    if (hasEvery && c.frequencyCode != 7)
        return QStringLiteral("--every and --unit go with --frequency every");
    count(QStringLiteral("--every"), c.everyCount);
    unit(QStringLiteral("--unit"), c.everyUnit);

    const bool until = given.contains(QStringLiteral("--until"));
    const bool forCount = given.contains(QStringLiteral("--for"));
    const bool forUnit = given.contains(QStringLiteral("--for-unit"));
    const bool runs = given.contains(QStringLiteral("--runs"));
    if (int(until) + int(forCount || forUnit) + int(runs) > 1)
        return QStringLiteral("give one end: --until, --for with --for-unit, or --runs");
    if ((until || forCount || forUnit || runs) && c.frequencyCode == 1)
        return QStringLiteral("--until, --for and --runs go with a recurring --frequency");
    if (forCount != forUnit)
        return QStringLiteral("--for and --for-unit go together");
    if (until) {
        const QString value = given.value(QStringLiteral("--until"));
        const qsizetype blank = value.trimmed().indexOf(QLatin1Char(' '));
        const auto endDate = editorDate(value.trimmed().left(blank));
        const auto end = readDialTime(value.trimmed().mid(blank + 1));
        if (blank < 0 || !endDate || !end)
            return QStringLiteral("--until: not a date and time as \"MM/DD/YYYY HH:NN AM\": %1")
                .arg(value);
        options.untilDate = *endDate;
        options.untilTime = end;
    }
    if (forCount) {
        c.runMode = RunMode::For;
        count(QStringLiteral("--for"), c.forCount);
        unit(QStringLiteral("--for-unit"), c.forUnit);
    }
    if (runs) {
        c.runMode = RunMode::Times;
        count(QStringLiteral("--runs"), c.runTimes);
    }
    return error;
}

} // namespace

int runAddCommand(const QStringList &argsAfterAdd, const QString &storePath, const Clock &clock,
                  QTextStream &out, QTextStream &err)
{
    const TerminalOutput terminal(out, err, QStringLiteral("add"));
    AddOptions options;
    if (const QString error = parse(argsAfterAdd, options); !error.isEmpty())
        return terminal.refuse(error);

    // The editor as the New button opens it on the day, then set as a person would.
    TerminalMessageBoxes boxes(terminal, options.yes);
    AlertRecord opening;
    CurrentAlertValues values;
    values.ModifyMode = qint64(0);
    values.AlertDate = options.date;
    SetCurrentAlert(opening, true, values);
    AlertEditorModel editor(boxes);
    editor.fill(opening);
    editor.setTitle(options.title);
    editor.setDetail(options.text);
    editor.setStartDate(options.date);
    editor.setStartTime(options.time.hourMinute);
    editor.setStartPm(options.time.pm);
    if (options.untilTime) {
        editor.setEndDate(options.untilDate);
        editor.setEndTime(options.untilTime->hourMinute);
        editor.setEndPm(options.untilTime->pm);
    }
    if (!chooseOnEditor(editor, options.choices)) {
        const int repeat =
            editor.frequencyCode() == 7 ? editor.everyUnitCode() : editor.frequencyCode();
        return terminal.refuse(
            QStringLiteral("--for-unit %1 is shorter than the alert's repeat unit, %2")
                .arg(unitNames.at(options.choices.forUnit - 1), unitNames.at(repeat - 1)));
    }

    return onCommandStore(storePath, StoreUse::Create, terminal, [&](AlertDb &db) {
        SharedState state(db, clock, boxes);
        AlertSave save(state, [](QDate) {}); // no calendar on a terminal
        if (save.save(editor)) {
            const AlertRecord &saved = save.stored();
            out << "Set the " << (saved.MultiAlert ? "recurring" : "one-time")
                << " alert: " << escapedForTerminal(saved.Key) << Qt::endl;
            return ExitCode::Done;
        }
        if (boxes.declined())
            return ExitCode::Declined;
        return boxes.failed() ? ExitCode::Failed : ExitCode::Usage;
    });
}
