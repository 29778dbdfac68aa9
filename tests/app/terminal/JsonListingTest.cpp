/*
 * Checks that the program's JSON output is, byte for byte, what Qt's QJsonDocument writes for the
 * same values. JsonStream is first compared directly with QJsonDocument's compact form, on texts
 * full of characters that need escaping and then on a long array. The listing tests run the
 * program against a TestStore, parse its output, and require that writing it again compactly plus
 * a newline gives the same text. For list output the rows are also rebuilt through
 * AlertManagerModel, using the sort and list kind the output reports, and compared row by row.
 */
#include "TerminalRun.h"
#include "app/terminal/JsonStream.h"
#include "manager/AlertManagerModel.h"
#include "support/TestStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Titles with every kind of character a JSON writer escapes or passes through.
const QStringList oddTitles{
    QStringLiteral("Dentist"),
    QStringLiteral("Say \"hi\" to C:\\Users"),
    QStringLiteral("tab\there, line\nbreak, return\r, \b\f and \x01\x1f\x7f"),
    QStringLiteral("Café für Ærø, 日本"),
    QString::fromUtf8("Cake \xF0\x9F\x8E\x82 at noon"),
    QString(QChar(0xD83D)) + QStringLiteral(" half a pair, then the other half ") + QChar(0xDE00) +
        QChar(0xDE00) + QChar(0xD83D),
    QString(),
};

// Wraps the value in a one-element array because a QJsonDocument holds only an array or object at
// the top level. The result is "[...]", which matches what the test writes with beginArray, value
// and endArray.
QString compactJsonOf(const QJsonValue &value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

TEST(JsonStream, QuotesTextAsTheDocumentWriterDoes)
{
    for (const QString &text : oddTitles) {
        QString written;
        QTextStream out(&written);
        // The calls chain because each returns the stream; nothing reaches the QString until
        // out.flush().
        JsonStream(out).beginArray().value(text).endArray();
        out.flush();
        EXPECT_EQ(written, compactJsonOf(text)) << text.toStdString();
    }
}

// A document many blocks long reaches the stream whole, and in place, as soon as it is
// complete: text written to the stream after it follows it.
TEST(JsonStream, WritesADocumentLongerThanABlockWholeWhenItIsComplete)
{
    QStringList texts;
    // 3000 entries cycle through the seven titles by i % 7, so entry 7 is again "Dentist".
    for (int i = 0; i < 3000; ++i)
        texts.append(oddTitles.at(i % oddTitles.size()));
    QString written;
    QTextStream out(&written);
    JsonStream json(out);
    // The whole list is written as one value. The newline written to the QTextStream afterwards
    // must land after the closing bracket, which fails if the stream holds back part of the
    // document.
    json.value(texts);
    out << "\n";
    out.flush();
    EXPECT_EQ(written,
              QString::fromUtf8(
                  QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact)) +
                  u'\n');
}

// A listing written a row at a time reads back, and writes again, as the same bytes: what
// the whole-document writer gives for those values.
void expectDocumentBytes(const TerminalRun &result)
{
    // ASSERT returns from this helper only, so a failed run skips the parse checks instead of
    // parsing error text.
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    ASSERT_TRUE(result.out.endsWith(u'\n'));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // Output must parse and equal its own compact rewrite plus the newline, so any spacing, key
    // order or escaping that QJsonDocument would write differently fails.
    EXPECT_EQ(QString::fromUtf8(document.toJson(QJsonDocument::Compact)) + u'\n', result.out);
}

// The rows `list --json` printed are the manager window's rows, in its order.
void expectTheManagersRows(TestStore &store, const QJsonObject &list)
{
    // The model reads the same store state. Sort column, direction and list kind are taken from
    // the output itself, so the rows are checked against the settings the output claims.
    AlertManagerModel model(store.state, {}, {});
    model.setSort(list.value(QStringLiteral("sortColumn")).toString(),
                  list.value(QStringLiteral("descending")).toBool());
    // The list kind is set by calling opAlertTypeMouseUp with true when the output names the
    // recurring list.
    model.opAlertTypeMouseUp(list.value(QStringLiteral("list")).toString() ==
                             QLatin1String("recurring"));
    const QJsonArray rows = list.value(QStringLiteral("rows")).toArray();
    // Counts are compared first and then each index, so row order matters. A row's cells are its
    // shown text followed by its sub-items.
    ASSERT_EQ(rows.size(), model.rows().size());
    EXPECT_EQ(list.value(QStringLiteral("columns")).toArray().size(), model.columns().size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const ManagerRow &shown = model.rows().at(i);
        EXPECT_EQ(row.value(QStringLiteral("recNo")).toInt(), shown.alert->RecNo) << i;
        EXPECT_EQ(row.value(QStringLiteral("key")).toString(), shown.key) << i;
        EXPECT_EQ(row.value(QStringLiteral("tag")).toString(), shown.Tag) << i;
        EXPECT_EQ(row.value(QStringLiteral("cells")).toArray(),
                  QJsonArray::fromStringList(QStringList{shown.text} + shown.subItems))
            << i;
    }
}

// With only a one-time alert stored, the recurring list has no rows; the output must still be a
// valid document whose column count equals the model's.
TEST(JsonListing, AnEmptyRecurringListKeepsTheCommonColumns)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const TerminalRun result =
        runChimewell({"list", "--recurring", "--json"}, store.path, store.clock);
    expectDocumentBytes(result);
    expectTheManagersRows(store, QJsonDocument::fromJson(result.out.toUtf8()).object());
}

TEST(JsonListing, ListAndMonthWriteTheDocumentsBytes)
{
    TestStore store;
    // Sixty one-time alerts fall on days 1 + i % 31 of December 2026, alternating 12:00 AM and
    // 08:05 PM, each given an odd title plus its index, passed twice. Every fourth i also adds a
    // recurring alert starting in November on day 1 + i / 4. For example, i = 8 starts on
    // 2026-11-03 with frequency 2 and interval 4.
    for (int i = 0; i < 60; ++i) {
        const QString title = oddTitles.at(i % oddTitles.size()) + QString::number(i);
        store.addOneTime(QStringLiteral("2026-12-%1").arg(1 + i % 31, 2, 10, QLatin1Char('0')),
                         i % 2 ? QStringLiteral("08:05 PM") : QStringLiteral("12:00 AM"), title,
                         title);
        if (i % 4 == 0)
            store.addRecurring(
                {.date = QStringLiteral("2026-11-%1").arg(1 + i / 4, 2, 10, QLatin1Char('0')),
                 .time = QStringLiteral("12:00 PM"),
                 .endDate = QStringLiteral("2027-01-31"),
                 .endTime = QStringLiteral("11:59 PM"),
                 .frequency = RepeatNumber(1 + i % 7),
                 .interval = RepeatNumber(2 + i % 3),
                 .title = title});
    }
    // The lines cover both lists, both directions, the end columns the recurring list alone sorts
    // by, and month views of the default month, two given months and a given today.
    const QList<QStringList> lines{
        {"list", "--json"},
        {"list", "--recurring", "--json"},
        {"list", "--sort", "AlertTitle", "--asc", "--json"},
        {"list", "--recurring", "--sort", "AlertEndTime", "--json"},
        {"list", "--sort", "AlertTime", "--asc", "--json"},
        {"list", "--recurring", "--sort", "AlertEndDate", "--json"},
        {"month", "--json"},
        {"month", "01/2027", "--json"},
        {"month", "--json", "--today", "12/25/2026"},
        {"month", "06/2030", "--json"},
    };
    for (const QStringList &line : lines) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        const TerminalRun result = runChimewell(line, store.path, store.clock);
        expectDocumentBytes(result);
        // Only list output corresponds to the manager's rows; month output is checked for its
        // bytes alone.
        if (line.first() == QLatin1String("list"))
            expectTheManagersRows(store, QJsonDocument::fromJson(result.out.toUtf8()).object());
    }
}

} // namespace
