/*
 * Builds the benchmark stores by inserting rows straight into the Alerts and MultiAlerts tables of
 * a store that AlertDb has already made, and builds an iCalendar text for the import. Each write
 * function makes one StoreWriter, adds its rows through the writer's prepared inserts and ends
 * with commit. A writer destroyed without a commit, as when a failed insert throws, rolls back
 * every row it added. The rows come from arithmetic on the loop index, so the same arguments
 * always write the same rows. The same index n also sets each row's notes (none when n divides by
 * 3) and its ignore flag (set when n divides by 7).
 */
#include "BenchStores.h"

#include "store/AlertDb.h"
#include "store/IntervalUnit.h"
#include "store/Moment.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Writes rows through a second connection in one transaction: the store's own saves wait
// for the disk on every row.
class StoreWriter
{
public:
    // Every moment written is moved monthsLater months (the day of the month kept where the
    // month has it).
    StoreWriter(const AlertDb &store, int monthsLater)
        : m_name(QStringLiteral("chimewell-bench-writer-%1").arg(++s_writers)),
          m_monthsLater(monthsLater)
    {
        // Each writer takes a connection name of its own from the counter, so two writers in one
        // process never share a Qt connection. The file is the store's own path, so the rows land
        // in the store AlertDb opened.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(store.path());
        // All inserts run inside this one transaction, so the disk is waited on once, at commit,
        // rather than once per row.
        if (!db.open() || !db.transaction())
            fail(db.lastError());
        m_oneTime.emplace(db);
        // The INSERT is prepared once and rebound for each row; "Ignore" is quoted because IGNORE
        // is an SQLite keyword.
        m_oneTime->prepare(QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, "
                                          "AlertContent, \"Ignore\") VALUES(?, ?, ?, ?, ?)"));
        m_recurring.emplace(db);
        m_recurring->prepare(QStringLiteral(
            "INSERT INTO MultiAlerts(AlertDate, AlertTime, AlertEndDate, AlertEndTime, "
            "AlertFrequency, AlertInterval, AlertTitle, AlertContent, \"Ignore\") "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    }

    // The queries are released before the connection is closed and removed, and the QSqlDatabase
    // handle lives in its own block so that no copy is left when removeDatabase runs; otherwise Qt
    // reports the connection as still in use. Without a commit, for example after fail threw
    // halfway, the transaction is rolled back and the store keeps none of this writer's rows.
    ~StoreWriter()
    {
        m_oneTime.reset();
        m_recurring.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen() && !m_committed)
                db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    StoreWriter(const StoreWriter &) = delete;
    StoreWriter &operator=(const StoreWriter &) = delete;

    // Values are bound in the order of the placeholders in the prepared INSERT, so the two lists
    // must change together or values land in the wrong columns. Example: n = 14 gives notes "Notes
    // for item 14" and Ignore 1, while n = 21 gives null notes and Ignore 1.
    void addOneTime(QDateTime at, const QString &title, int n)
    {
        at = at.addMonths(m_monthsLater);
        for (const QVariant &value : {QVariant(isoDate(at.date())), QVariant(timeText(at.time())),
                                      QVariant(title), content(n), QVariant(int(n % 7 == 0))})
            m_oneTime->addBindValue(value);
        if (!m_oneTime->exec())
            fail(m_oneTime->lastError());
    }

    // Start and end are moved by the same number of months. The nine values follow the nine
    // placeholders: start date and time, end date and time, count, unit code, title, notes and
    // ignore flag.
    void addRecurring(QDateTime start, QDateTime end, int count, int unitCode, const QString &title,
                      int n)
    {
        start = start.addMonths(m_monthsLater);
        end = end.addMonths(m_monthsLater);
        for (const QVariant &value :
             {QVariant(isoDate(start.date())), QVariant(timeText(start.time())),
              QVariant(isoDate(end.date())), QVariant(timeText(end.time())), QVariant(count),
              QVariant(unitCode), QVariant(title), content(n), QVariant(int(n % 7 == 0))})
            m_recurring->addBindValue(value);
        if (!m_recurring->exec())
            fail(m_recurring->lastError());
    }

    // Every add call belongs before this one, because it releases both prepared queries. If the
    // commit fails it throws, m_committed stays false, and the destructor rolls the transaction
    // back.
    void commit()
    {
        m_oneTime.reset();
        m_recurring.reset();
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.commit())
            fail(db.lastError());
        m_committed = true;
    }

private:
    static QString isoDate(QDate date) { return date.toString(Qt::ISODate); }
    // Times are kept as the editor writes them: 08:05:00 PM.
    static QString timeText(QTime time) { return time.toString(QStringLiteral("hh:mm:ss AP")); }
    // Every third n has null notes, so the store holds rows both with and without content.
    static QVariant content(int n)
    {
        return n % 3 == 0 ? QVariant() : QVariant(QStringLiteral("Notes for item %1").arg(n));
    }
    // Every failure throws, so a caller never keeps a half-written store: unwinding destroys the
    // writer, and its destructor rolls back.
    [[noreturn]] static void fail(const QSqlError &error)
    {
        throw std::runtime_error("cannot write the bench store: " + error.text().toStdString());
    }

    // The counter only grows, so connection names run chimewell-bench-writer-1, -2 and so on.
    static inline int s_writers = 0;
    QString m_name;
    int m_monthsLater;
    std::optional<QSqlQuery> m_oneTime;
    std::optional<QSqlQuery> m_recurring;
    bool m_committed = false;
};

} // namespace

// Writes 10,000 one-time rows followed by 1,000 recurring rows, then commits them all at once.
void writeBusyStore(const AlertDb &store, int monthsLater)
{
    StoreWriter writer(store, monthsLater);
    const QDate tenYearsFrom(2016, 10, 1);
    // Spreads the alerts evenly over 3,652 days from 1 October 2016, with the day advanced by
    // integer division: i = 9,999 gives 9,999 × 3,652 / 10,000 = 3,651 days. Times step by 97
    // minutes modulo a day: i = 15 gives 1,455 − 1,440 = 15, which is 00:15.
    for (int i = 0; i < 10'000; ++i) {
        const QDate day = tenYearsFrom.addDays(qint64(i) * 3652 / 10'000);
        const int minute = (i * 97) % 1440;
        writer.addOneTime(moment(day, QTime(minute / 60, minute % 60)),
                          QStringLiteral("Appointment %1").arg(i), i);
    }

    // n runs on across the three loops (0–99, 100–109, 110–999), so notes and ignore flags follow
    // one sequence over all 1,000 recurring alerts.
    int n = 0;
    for (int i = 0; i < 100; ++i, ++n) {
        // Starts are 11 minutes apart from 1 March 2025: i = 99 starts 1,089 minutes later, at
        // 18:09, and each alert ends 365 days after its start.
        const QDateTime start = moment(QDate(2025, 3, 1)).addSecs(qint64(i) * 11 * 60);
        writer.addRecurring(start, start.addDays(365), 1, Minutes, QStringLiteral("Tick %1").arg(i),
                            n);
    }
    for (int i = 0; i < 10; ++i, ++n)
        writer.addRecurring(moment(QDate(2026, 3, 25), QTime(8, i)),
                            moment(QDate(2026, 5, 6), QTime(18, 0)), 15, Minutes,
                            QStringLiteral("Round %1").arg(i), n);

    static const int minuteCounts[] = {5, 10, 15, 30, 45, 90};
    // The unit cycles through the six codes with j, and variant = j / 6 (0 to 148) picks the count
    // within a unit. Starts spread over 3,650 days from 1 May 2016 at minute (j × 53 + 7) mod
    // 1,440, with 30 seconds on every third j: j = 30 gives 1,597 − 1,440 = 157, which is
    // 02:37:30.
    for (int j = 0; j < 890; ++j, ++n) {
        const int unitCode = 1 + j % 6;
        const int variant = j / 6;
        QDate day = QDate(2016, 5, 1).addDays(qint64(j) * 3650 / 890);
        const int minute = (j * 53 + 7) % 1440;
        const QTime time(minute / 60, minute % 60, j % 3 == 0 ? 30 : 0);
        int count = 1;
        QDate endDay;
        switch (unitCode) {
        case Minutes:
            count = minuteCounts[variant % 6];
            endDay = day.addDays(21);
            break;
        case Hours:
            count = 1 + variant % 12;
            endDay = day.addYears(2);
            break;
        case Days:
            count = 1 + variant % 10;
            endDay = day.addYears(12);
            break;
        case Weeks:
            count = 1 + variant % 4;
            endDay = day.addYears(12);
            break;
        case Months:
            // Half of them begin late in a month, where short months cut them back.
            count = 1 + variant % 12;
            // Even variants move to day 28 + (variant / 2) % 4, clamped to the month's length:
            // variant 6 gives 28 + 3 = 31, which becomes 30 in a 30-day month.
            if (variant % 2 == 0)
                day = QDate(day.year(), day.month(),
                            std::min(28 + variant / 2 % 4, day.daysInMonth()));
            endDay = day.addYears(15);
            break;
        default:
            count = 1 + variant % 3;
            // Every fourth variant begins on 29 February of the nearest leap year at or before the
            // start year: a start in 2017 steps back to 29 February 2016.
            if (variant % 4 == 0) {
                int leapYear = day.year();
                while (!QDate::isLeapYear(leapYear))
                    --leapYear;
                day = QDate(leapYear, 2, 29);
            }
            endDay = day.addYears(30);
            break;
        }
        writer.addRecurring(moment(day, time), moment(endDay, time), count, unitCode,
                            QStringLiteral("Routine %1").arg(j), n);
    }
    writer.commit();
}

// With n = 1, the single alert gets the notes "Notes for item 1" and is not ignored.
void writeDailyStore(const AlertDb &store, QDate firstDay)
{
    StoreWriter writer(store, 0);
    writer.addRecurring(moment(firstDay, QTime(9, 0)), moment(QDate(2027, 3, 31), QTime(21, 0)), 1,
                        Days, QStringLiteral("Daily dose"), 1);
    writer.commit();
}

void writeLinesStore(const AlertDb &store, QDate month, int everyMinute)
{
    StoreWriter writer(store, 0);
    // Only the year and month of `month` count, because the day is replaced by the 1st.
    const QDate first(month.year(), month.month(), 1);
    // For April 2026, the five daily alerts run from 1 February to 1 July and ring at 08:15,
    // 10:15, 12:15, 14:15 and 16:15.
    for (int i = 0; i < 5; ++i)
        writer.addRecurring(moment(first.addMonths(-2), QTime(8 + 2 * i, 15)),
                            moment(first.addMonths(3), QTime(23, 0)), 1, Days,
                            QStringLiteral("Daily %1").arg(i + 1), i + 1);
    // Each of these alerts ends on the first of the month two months on, less a day, which is the
    // last day of the month after: for April 2026, that is 1 March 00:00 to 31 May 23:59.
    for (int i = 0; i < everyMinute; ++i)
        writer.addRecurring(moment(first.addMonths(-1), QTime(0, 0)),
                            moment(first.addMonths(2).addDays(-1), QTime(23, 59)), 1, Minutes,
                            QStringLiteral("Water %1").arg(i + 1), i + 1);
    writer.commit();
}

void writeEndedStore(const AlertDb &store)
{
    StoreWriter writer(store, 0);
    // Starts take i % 1,500 days from 1 January 2012, so the latest falls on 8 February 2016. Runs
    // last 30 to 729 days, so none reaches past early 2018. Example: i = 1,234 starts 1,234 days
    // on at 20:34, lasts 564 days, and has count 11 and unit code 5.
    for (int i = 0; i < 100'000; ++i) {
        const QDateTime start =
            moment(QDate(2012, 1, 1).addDays(i % 1500), QTime((i / 60) % 24, i % 60));
        writer.addRecurring(start, start.addDays(30 + i % 700), 1 + i % 12, 1 + i % 6,
                            QStringLiteral("Over %1").arg(i), i);
    }
    writer.commit();
}

void writeExportStore(const AlertDb &store, int alerts)
{
    StoreWriter writer(store, 0);
    // Starts cycle over 1,800 days from 1 January 2026, with a time taken from the index: i = 125
    // gives hour 125 / 60 = 2 and minute 5, so 02:05 on day 125, as a one-time alert titled "Alert
    // 125".
    for (int i = 0; i < alerts; ++i) {
        const QDateTime start =
            moment(QDate(2026, 1, 1).addDays(i % 1800), QTime((i / 60) % 24, i % 60));
        // One in twenty repeats, of every unit.
        if (i % 20 == 0)
            writer.addRecurring(start, start.addDays(30 + i % 700), 1 + i % 12, 1 + i % 6,
                                QStringLiteral("Repeat %1").arg(i), i);
        else
            writer.addOneTime(start, QStringLiteral("Alert %1").arg(i), i);
    }
    writer.commit();
}

QByteArray benchCalendar(int events)
{
    // Repeats of every kind the import meets: plain ones it keeps, finite ones that differ
    // and come in as one-time alerts, endless ones that differ and are refused.
    static const char *const rules[] = {"",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "RRULE:FREQ=WEEKLY;COUNT=10\r\n",
                                        "RRULE:FREQ=MONTHLY\r\n",
                                        "RRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20280101T000000\r\n",
                                        "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=8\r\n",
                                        "RRULE:FREQ=MONTHLY;BYDAY=1MO\r\n",
                                        "RRULE:FREQ=YEARLY\r\n"};
    // Every line ends in CRLF, the line ending iCalendar uses.
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Chimewell//bench//EN\r\n";
    for (int i = 0; i < events; ++i) {
        // Events start 37 minutes apart from 1 January 2027 09:00: i = 40 starts 1,480 minutes
        // later, giving DTSTART 20270102T094000.
        const QDateTime start = moment(QDate(2027, 1, 1), QTime(9, 0)).addSecs(qint64(i) * 37 * 60);
        // The event takes rule i % 12 from the table, so six events in every twelve carry no
        // RRULE. Every third event also carries a display alarm triggered 15 minutes before it.
        out += "BEGIN:VEVENT\r\nUID:bench-" + QByteArray::number(i) +
               "\r\nDTSTART:" + start.toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toLatin1() +
               "\r\nSUMMARY:Event " + QByteArray::number(i) + "\r\nDESCRIPTION:Notes for event " +
               QByteArray::number(i) + "\r\n" + rules[i % 12] +
               (i % 3 == 0 ? "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\n"
                             "TRIGGER:-PT15M\r\nEND:VALARM\r\n"
                           : "") +
               "END:VEVENT\r\n";
    }
    return out + "END:VCALENDAR\r\n";
}
