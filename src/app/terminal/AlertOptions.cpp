/*
 * Turns the options of add and modify into checked values, and then into steps on an alert editor.
 * read walks the arguments with an ArgumentReader and collects each value option's text by name.
 * It then converts each one that was given into the form the editor takes: a date as the program's
 * date text, a time as a DialTime, a frequency or unit as its 1-based code, and a count as 1..99.
 * applyTo is meant to run only after read returned empty text. It lays the values over the
 * editor's current choices, checks that they fit the frequency, sets the text fields and hands the
 * repeat choices to chooseOnEditor.
 */
#include "AlertOptions.h"

#include "ArgumentReader.h"
#include "editor/AlertEditorModel.h"
#include "editor/EditorChoices.h"
#include "store/DateText.h"
#include "store/UserText.h"

#include <QHash>
#include <QRegularExpression>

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
// Units are coded by position plus one, from minute 1 to year 6. From hour on they line up with
// the frequency codes hourly 2 .. yearly 6, and applyTo relies on this when it names the repeat
// unit.
const QStringList unitNames = {QStringLiteral("minute"), QStringLiteral("hour"),
                               QStringLiteral("day"),    QStringLiteral("week"),
                               QStringLiteral("month"),  QStringLiteral("year")};

// Takes the trimmed text as one or two hour digits, two minute digits, an optional single space,
// and AM or PM in any case. "9:05 pm" gives {"09:05", true}. An hour outside 1..12 or a minute
// above 59 gives none, so "0:30 AM" and "13:00 PM" are refused.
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

// Only one or two digits with a value of at least 1 pass. "7" gives 7, while "0", "00", "100" and
// "-3" give none, so every count lies in 1..99.
std::optional<int> readCount(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\d{1,2}$)"));
    if (!re.match(text).hasMatch() || text.toInt() < 1)
        return std::nullopt;
    return text.toInt();
}

} // namespace

// A reader error wins over every later check. Required options are then checked in the order of
// `required`. After that the values are converted in a fixed order: a bad title, date, time,
// frequency or end returns at once, while the count and unit checks leave their message in error,
// which is returned at the end.
QString AlertOptions::read(const QStringList &args, const QStringList &required,
                           const std::function<void(ArgumentReader &)> &other)
{
    // The raw text of each value option given, keyed by its name; the reader already refuses a
    // name given twice, so each name holds one text.
    QHash<QString, QString> given;
    ArgumentReader reader(args);
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--yes"))
            yes = reader.flag();
        else if (valueOptions.contains(name))
            given.insert(name, reader.value(valueOptions.value(name),
                                            mayBeEmpty.contains(name)
                                                ? ArgumentReader::EmptyValue::Allowed
                                                : ArgumentReader::EmptyValue::Refused));
        else if (other)
            other(reader);
        else
            reader.refuseUnexpected();
    }
    if (!reader.error().isEmpty())
        return reader.error();
    for (const QString &option : required)
        if (!given.contains(option))
            return QStringLiteral("%1 is required").arg(option);
    // Gives the option's raw text, or none when it was not given.
    const auto value = [&given](const char *option) {
        const auto found = given.constFind(QLatin1String(option));
        return found == given.cend() ? std::nullopt : std::optional(*found);
    };

    title = value("--title");
    // The limit applies to the trimmed title, counted with UserText::characterCount.
    if (title && UserText::characterCount(UserText::trimmed(*title)) > AlertEditorModel::titleLimit)
        return QStringLiteral("--title: at most %1 characters").arg(AlertEditorModel::titleLimit);
    // The assignment inside the test stores the converted date; a date that is given but cannot be
    // read returns its message here.
    if (const auto text = value("--date"); text && !(date = editorDate(*text)))
        return QStringLiteral("--date: not a date as MM/DD/YYYY: %1").arg(*text);
    if (const auto text = value("--time"); text && !(time = readDialTime(*text)))
        return QStringLiteral("--time: not a time as HH:NN AM or HH:NN PM: %1").arg(*text);
    text = value("--text");

    if (const auto name = value("--frequency")) {
        // Matched without regard to case: "Weekly" sits at index 3 and becomes code 4.
        const qsizetype index = frequencyNames.indexOf(name->toLower());
        if (index < 0)
            return QStringLiteral("--frequency: one of %1, not %2")
                .arg(frequencyNames.join(QStringLiteral(", ")), *name);
        frequencyCode = int(index) + 1;
    }
    // Each count is 1..99 and each unit one of the list.
    QString error;
    // Converts one count option when it is given; a bad count leaves its message in error without
    // stopping the checks that follow.
    const auto count = [&](const char *option, std::optional<int> &into) {
        const auto text = value(option);
        if (text && !(into = readCount(*text)))
            error = QStringLiteral("%1: a count from 1 to 99, not %2")
                        .arg(QLatin1String(option), *text);
    };
    const auto unit = [&](const char *option, std::optional<int> &into) {
        const auto text = value(option);
        if (!text)
            return;
        // Matched without regard to case: "Day" sits at index 2 and becomes 3.
        const qsizetype index = unitNames.indexOf(text->toLower());
        if (index < 0)
            error = QStringLiteral("%1: one of %2, not %3")
                        .arg(QLatin1String(option), unitNames.join(QStringLiteral(", ")), *text);
        into = int(index) + 1;
    };
    count("--every", everyCount);
    unit("--unit", everyUnit);

    const auto until = value("--until");
    const bool forGiven = given.contains(QStringLiteral("--for"));
    const bool forUnitGiven = given.contains(QStringLiteral("--for-unit"));
    const bool runs = given.contains(QStringLiteral("--runs"));
    // At most one end may be given, and --for with --for-unit counts as one end, so "--until …
    // --runs 3" is refused here.
    if (int(until.has_value()) + int(forGiven || forUnitGiven) + int(runs) > 1)
        return QStringLiteral("give one end: --until, --for with --for-unit, or --runs");
    if (forGiven != forUnitGiven)
        return QStringLiteral("--for and --for-unit go together");
    if (until) {
        const QString trimmed = until->trimmed();
        // The date and time are split at the first space after trimming: "3/1/2027 9:00 AM" gives
        // the date "3/1/2027" and the time "9:00 AM", which readDialTime takes with its own space.
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        untilDate = editorDate(trimmed.left(blank));
        untilTime = readDialTime(trimmed.mid(blank + 1));
        if (blank < 0 || !untilDate || !untilTime)
            return QStringLiteral("--until: not a date and time as \"MM/DD/YYYY HH:NN AM\": %1")
                .arg(*until);
    }
    // These run after the end checks, so a --for that reaches here always comes with a --for-unit;
    // applyTo relies on this.
    count("--for", forCount);
    unit("--for-unit", forUnit);
    count("--runs", runTimes);
    return error;
}

// Starts from the editor's present choices, so a modify that gives only --runs keeps the stored
// frequency. The checks use the merged frequency code. --every and --unit need code 7, so "--every
// 2" passes on an alert that is already Every. Any end needs a code other than 1. forUnit is read
// whenever forCount is set, and untilTime whenever untilDate is, which assumes read returned empty
// text.
QString AlertOptions::applyTo(AlertEditorModel &editor) const
{
    // The choices start where the editor stands, so that those not given stay.
    EditorChoices c{editor.frequencyCode(), editor.everyCount(), editor.everyUnitCode(),
                    editor.runMode(),       editor.forCount(),   0,
                    editor.runTimes()};
    c.frequencyCode = frequencyCode.value_or(c.frequencyCode);
    if ((everyCount || everyUnit) && c.frequencyCode != 7)
        return QStringLiteral("--every and --unit go with --frequency every");
    if ((untilDate || forCount || runTimes) && c.frequencyCode == 1)
        return QStringLiteral("--until, --for and --runs go with a recurring --frequency");
    c.everyCount = everyCount.value_or(c.everyCount);
    c.everyUnit = everyUnit.value_or(c.everyUnit);
    // --until sets only the run mode here; its date and time go to the editor's end controls
    // further down.
    if (untilDate)
        c.runMode = RunMode::Until;
    if (forCount) {
        c.runMode = RunMode::For;
        c.forCount = *forCount;
        c.forUnit = *forUnit;
    }
    if (runTimes) {
        c.runMode = RunMode::Times;
        c.runTimes = *runTimes;
    }

    if (title)
        editor.setTitle(*title);
    if (text)
        editor.setDetail(*text);
    if (date)
        editor.setStartDate(*date);
    if (time) {
        editor.setStartTime(time->hourMinute);
        editor.setStartPm(time->pm);
    }
    if (untilDate) {
        editor.setEndDate(*untilDate);
        editor.setEndTime(untilTime->hourMinute);
        editor.setEndPm(untilTime->pm);
    }
    // A false from chooseOnEditor is reported as a for unit shorter than the repeat unit. The
    // repeat unit is the every unit for code 7, and otherwise the frequency code read as a unit:
    // weekly, code 4, gives unitNames.at(3), "week".
    if (!chooseOnEditor(editor, c)) {
        const int repeat =
            editor.frequencyCode() == 7 ? editor.everyUnitCode() : editor.frequencyCode();
        return QStringLiteral("--for-unit %1 is shorter than the alert's repeat unit, %2")
            .arg(unitNames.at(c.forUnit - 1), unitNames.at(repeat - 1));
    }
    return {};
}
