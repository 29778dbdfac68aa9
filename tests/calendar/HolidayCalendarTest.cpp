/*
 * Tests HolidayCalendar's date arithmetic and its turning of Holidays table rows into dated
 * holidays for one month. Easter and CalculateDate are checked as plain functions of their
 * arguments. resolve() loads a year's rules, resolves one month and returns names and dates in
 * NowHolidays order. Most tests empty the table and insert their own rows, so only those rows and
 * the holidays the code adds itself appear. colNowHolidays is also checked on its own for how it
 * handles keys.
 */
#include "support/TestStore.h"

#include "calendar/HolidayCalendar.h"
#include "store/DateText.h"

#include <gtest/gtest.h>

namespace {

TEST(HolidayCalendar, Easter)
{
    // Each date is its year's Easter Sunday, so its year is the input. The results fall in both
    // March and April.
    const QDate cases[] = {QDate(2024, 3, 31), QDate(2025, 4, 20), QDate(2008, 3, 23),
                           QDate(2038, 4, 25), QDate(2000, 4, 23), QDate(2026, 4, 5)};
    for (const QDate &easter : cases)
        EXPECT_EQ(HolidayCalendar::Easter(easter.year()), easter);
}

TEST(HolidayCalendar, CalculateDate)
{
    // The fields are month, year, which occurrence of the weekday, and the weekday's name. For
    // example, 4 with Thursday in November 2004 gives the fourth Thursday, the 25th. 10 with
    // Monday in May 2004 gives 31 May, that month's last Monday.
    const struct {
        int month, year, every;
        const char *day;
        QDate expected;
    } cases[] = {
        {5, 2004, 10, "Monday", QDate(2004, 5, 31)},
        {11, 2004, 4, "Thursday", QDate(2004, 11, 25)},
        {11, 2005, 1, "Tuesday", QDate(2005, 11, 1)},
        {2, 2004, 5, "Sunday", QDate(2004, 2, 29)},
        {2, 2005, 5, "Monday", QDate()}, // no fifth Monday
        {2, 2005, 6, "Monday", QDate()}, // no such count
        {2, 2005, 1, "monday", QDate()}, // names match exactly
        {2, 2005, 1, "Funday", QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            HolidayCalendar::CalculateDate(c.month, c.year, c.every, QString::fromLatin1(c.day)),
            c.expected)
            << c.month << "/" << c.year << " " << c.every << " " << c.day;
}

struct Resolved {
    QString name;
    QDate date;
    bool operator==(const Resolved &) const = default;
};

// Lets GoogleTest print a mismatched holiday as its name and date text.
void PrintTo(const Resolved &r, std::ostream *os)
{
    *os << r.name.toStdString() << " " << DateText::dateText(r.date).toStdString();
}

// Builds a fresh HolidayCalendar on each call, so no loaded year carries over between cases.
// LoadHolidays reads the year's rules and must come before ResolveHolidays picks the month's
// dates.
std::vector<Resolved> resolve(TestStore &store, int year, int month)
{
    HolidayCalendar calendar(*store.db, store.boxes);
    calendar.LoadHolidays(qint16(year));
    calendar.ResolveHolidays(qint16(month));
    std::vector<Resolved> out;
    for (const clsNowHolidays &h : calendar.NowHolidays())
        out.push_back({h.HolidayName, h.HolidayDate});
    return out;
}

// Rules of a hand-made table, resolved month by month.
class HolidayRules : public ::testing::Test
{
protected:
    // The columns, in insert order, are name, month, occurrence, day of month and weekday. A
    // fixed-day row has 0 occurrences and no weekday.
    void SetUp() override
    {
        store.exec(QStringLiteral("DELETE FROM Holidays"));
        const QVariantList rules[] = {
            {QStringLiteral("Election Day"), 11, 1, 0, QStringLiteral("Tuesday")},
            {QStringLiteral("Administrative Assistants' Day"), 4, 10, 0,
             QStringLiteral("Saturday")},
            {QStringLiteral("Labor Day"), 9, 1, 0, QStringLiteral("Monday")},
            {QStringLiteral("Independence Day"), 7, 99, 4, QStringLiteral("Friday")},
            {QStringLiteral("Leap Day"), 2, 0, 29, QVariant()},
            {QStringLiteral("Fifth Monday"), 2, 5, 0, QStringLiteral("Monday")},
            {QStringLiteral("Same Day A"), 6, 0, 1, QVariant()},
            {QStringLiteral("Same Day B"), 6, 1, 0, QStringLiteral("Tuesday")},
        };
        for (const QVariantList &r : rules)
            store.exec(QStringLiteral("INSERT INTO Holidays VALUES(?, ?, ?, ?, ?)"), r);
    }
    TestStore store;
};

TEST_F(HolidayRules, ResolveTheNamedAndPlainRules)
{
    // The names change the results. Election Day lands on 8 November 2005, not on the first
    // Tuesday. Administrative Assistants' Day lands on Wednesday 21 April 2004, though its row
    // names Saturday. Labor Day brings Grandparents' Day, the Sunday after it. Easter Sunday
    // appears without a row, after the table's holidays.
    const struct {
        int year, month;
        std::vector<Resolved> expected;
    } cases[] = {
        {2005, 11, {{"Election Day", QDate(2005, 11, 8)}}},
        {2004, 11, {{"Election Day", QDate(2004, 11, 2)}}},
        {2004,
         4,
         {{"Administrative Assistants' Day", QDate(2004, 4, 21)},
          {"Easter Sunday", QDate(2004, 4, 11)}}},
        {2005, 4, {{"Administrative Assistants' Day", QDate(2005, 4, 27)}}},
        {2005, 3, {{"Easter Sunday", QDate(2005, 3, 27)}}},
        {2004, 9, {{"Labor Day", QDate(2004, 9, 6)}, {"Grandparents' Day", QDate(2004, 9, 12)}}},
        {2004, 7, {{"Independence Day", QDate(2004, 7, 4)}}},
        // A rule the year cannot resolve is passed over for that year.
        {2004, 2, {{"Leap Day", QDate(2004, 2, 29)}, {"Fifth Monday", QDate()}}},
        {2005, 2, {}},
        // Two holidays on one day both stay, in table order.
        {2004, 6, {{"Same Day A", QDate(2004, 6, 1)}, {"Same Day B", QDate(2004, 6, 1)}}},
        {2004, 8, {}},
    };
    for (const auto &c : cases) {
        // Entries with an invalid date mark rules expected to be passed over. They are dropped
        // here so that only real results are compared.
        std::vector<Resolved> expected;
        for (const Resolved &r : c.expected)
            if (r.date.isValid())
                expected.push_back(r);
        EXPECT_EQ(resolve(store, c.year, c.month), expected) << c.month << "/" << c.year;
    }
    // None of these months may show a message box, since the table is not empty.
    EXPECT_TRUE(store.boxes.shown.isEmpty());
}

// A number outside its range skips the rule, however it would wrap if narrowed to 16 bits.
TEST(HolidayCalendar, NumbersOutOfRangeSkipTheRule)
{
    TestStore store;
    store.exec(QStringLiteral("DELETE FROM Holidays"));
    // Each wrapped value would look valid once cut to 16 bits. 2^32 + 4 is given as a double, so
    // it would also wrap through 32 bits. Every 7 is out of range without any wrapping.
    const QVariantList rules[] = {
        {QStringLiteral("Every 65546"), 11, 65546, 0, QStringLiteral("Thursday")}, // 10 wrapped
        {QStringLiteral("Every 65537"), 11, 65537, 0, QStringLiteral("Thursday")}, // 1 wrapped
        {QStringLiteral("Every -65526"), 11, -65526, 0, QStringLiteral("Thursday")},
        {QStringLiteral("Every 7"), 11, 7, 0, QStringLiteral("Thursday")},
        {QStringLiteral("Day 65540"), 11, 0, 65540, QVariant()}, // 4 wrapped
        {QStringLiteral("Day 2^32 + 4"), 11, 0, 4294967300.0, QVariant()},
        {QStringLiteral("Month 65547"), 65547, 1, 0, QStringLiteral("Thursday")}, // 11 wrapped
        {QStringLiteral("Month 11"), 11, 0, 4, QVariant()},
    };
    for (const QVariantList &r : rules)
        store.exec(QStringLiteral("INSERT INTO Holidays VALUES(?, ?, ?, ?, ?)"), r);
    // Only the plain fixed-day row survives, resolving to 4 November 2004.
    EXPECT_EQ(resolve(store, 2004, 11), (std::vector<Resolved>{{"Month 11", QDate(2004, 11, 4)}}));
}

TEST(HolidayCalendar, AnEmptyTableWarnsAndStillAddsEaster)
{
    TestStore store;
    store.exec(QStringLiteral("DELETE FROM Holidays"));
    // The empty table makes loading show a warning. This call tells the test boxes that the
    // warning is expected.
    store.boxes.expect(QStringLiteral("Error Loading Holiday Information"));
    EXPECT_EQ(resolve(store, 2024, 3),
              (std::vector<Resolved>{{"Easter Sunday", QDate(2024, 3, 31)}}));
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_EQ(store.boxes.shown[0].text, QLatin1String("Holidays database is empty"));
    EXPECT_EQ(store.boxes.shown[0].title, QLatin1String("Error Loading Holiday Information"));
    EXPECT_EQ(store.boxes.shown[0].icon, MessageBoxes::Icon::Warning);
}

TEST(HolidayCalendar, NamesDifferingInCaseGetNoSpecialTreatment)
{
    // Special handling goes by the exact name. Lowercase labor day brings no Grandparents' Day,
    // and lowercase election day resolves to the plain first Tuesday, 1 November 2005.
    TestStore store;
    store.exec(QStringLiteral("DELETE FROM Holidays"));
    store.exec(QStringLiteral("INSERT INTO Holidays VALUES('labor day', 9, 1, 0, 'Monday')"));
    store.exec(QStringLiteral("INSERT INTO Holidays VALUES('election day', 11, 1, 0, 'Tuesday')"));
    EXPECT_EQ(resolve(store, 2004, 9), (std::vector<Resolved>{{"labor day", QDate(2004, 9, 6)}}));
    EXPECT_EQ(resolve(store, 2005, 11),
              (std::vector<Resolved>{{"election day", QDate(2005, 11, 1)}}));
}

TEST(HolidayCalendar, KeysIgnoreLetterCase)
{
    // Add takes a name, a date and a key. It returns nullptr when the key is already present in
    // any letter case. Empty keys are not compared, so both unkeyed entries go in. Remove and Item
    // by number count from 1: removing 1 drops Labor Day, and its key then finds nothing.
    colNowHolidays holidays;
    ASSERT_NE(
        holidays.Add(QStringLiteral("Labor Day"), QDate(2004, 9, 6), QStringLiteral("Labor Day")),
        nullptr);
    EXPECT_EQ(holidays.Add(QStringLiteral("x"), QDate(2004, 9, 6), QStringLiteral("LABOR DAY")),
              nullptr);
    EXPECT_NE(holidays.Add(QStringLiteral("unkeyed"), QDate(2004, 9, 6), QString()), nullptr);
    EXPECT_NE(holidays.Add(QStringLiteral("unkeyed too"), QDate(2004, 9, 6), QString()), nullptr);
    EXPECT_EQ(holidays.Count(), 3);
    EXPECT_EQ(holidays.Item(QStringLiteral("labor day"))->HolidayDate, QDate(2004, 9, 6));
    holidays.Remove(1);
    EXPECT_EQ(holidays.Item(1)->HolidayName, QLatin1String("unkeyed"));
    EXPECT_EQ(holidays.Item(QStringLiteral("Labor Day")), nullptr);
}

} // namespace
