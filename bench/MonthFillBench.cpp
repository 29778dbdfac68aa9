// Measures the month fill against the plain fill, and checks that its cost follows what a
// month shows rather than how long ago an alert began or how many alerts ended before it.
// The comparisons come from one run and are printed as ratios at the end.

#include "BenchStores.h"
#include "ReferenceFill.h"
#include "calendar/MonthCalendar.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/MessageBoxes.h"
#include "store/Moment.h"
#include "store/SharedState.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// Every fill is anchored on today, inside the month shown.
QDateTime benchNow()
{
    // Gives 10:30:20 on 15 April 2026, two weeks into the month shown.
    return moment(benchMonthShown().addDays(14), QTime(10, 30, 20));
}

// A clock that never moves, so every fill in every iteration sees the same today and builds the
// same month.
class StillClock final : public Clock
{
public:
    QDateTime now() const override { return benchNow(); }
};

// A fill shows no box; one that does is reported, as it would spoil the figures.
class UnexpectedBoxes final : public MessageBoxes
{
public:
    // Answers Ok so that a fill which asks still runs to its end; the line on stderr is the only
    // sign that it asked.
    Answer show(const QString &text, const QString &title, Icon, Buttons) override
    {
        std::fprintf(stderr, "chimewell_bench: unexpected message box \"%s\": %s\n",
                     qPrintable(title), qPrintable(text));
        return Answer::Ok;
    }
};

// A store of its own in a temporary folder, created by the store itself.
struct BenchStore {
    // folder is declared before db, so the temporary folder exists when the store is created in it
    // and is removed only after the store is destroyed. Swapping the two members breaks both
    // steps.
    BenchStore() : db(folder.filePath(QStringLiteral("Nudgery.mdb"))) {}

    QTemporaryDir folder;
    AlertDb db;
};

// A calendar showing today's month, as the program shows it on start.
struct MonthFill {
    // Members are built in declaration order: clock and boxes before the SharedState that takes
    // them, and the state before the calendar. The constructor then shows today's month and loads
    // the holidays of its year before resolving those of its month.
    explicit MonthFill(AlertDb &db) : state(db, clock, boxes), calendar(state)
    {
        state.DisplayedMonth.setFrom(clock.today());
        calendar.holidays().LoadHolidays(qint16(clock.today().year()));
        calendar.holidays().ResolveHolidays(qint16(clock.today().month()));
    }

    StillClock clock;
    UnexpectedBoxes boxes;
    SharedState state;
    MonthCalendar calendar;
};

// Puts every compared field of an alert into one text, so two alerts agree exactly when their
// texts match.
QString describe(const clsAlert &a)
{
    return QStringLiteral("RecNo %1, multi %2, date %3, time \"%4\", title \"%5\", ignore %6, "
                          "content \"%7\", key \"%8\"")
        .arg(a.RecNo)
        .arg(a.MultiAlert)
        .arg(a.AlertDate.toString(Qt::ISODate), a.AlertTime, a.AlertTitle)
        .arg(a.Ignore)
        .arg(a.Content, a.Key);
}

// Walks both key lists position by position up to the longer one, with a missing key standing as
// (none), so a difference of order, content or length is reported at its first index. Items are
// looked up only when both keys match, so item() is never asked for (none). Empty text means the
// dictionaries agree.
QString dictionaryDifference(const char *name, const AlertDictionary &fast,
                             const AlertDictionary &plain)
{
    const QStringList &fastKeys = fast.keys();
    const QStringList &plainKeys = plain.keys();
    for (qsizetype i = 0; i < std::max(fastKeys.size(), plainKeys.size()); ++i) {
        const QString fastKey = fastKeys.value(i, QStringLiteral("(none)"));
        const QString plainKey = plainKeys.value(i, QStringLiteral("(none)"));
        if (fastKey != plainKey)
            return QStringLiteral("%1 entry %2: the fill has \"%3\", the plain fill \"%4\"")
                .arg(QLatin1String(name))
                .arg(i)
                .arg(fastKey, plainKey);
        const QString fastItem = describe(*fast.item(fastKey));
        const QString plainItem = describe(*plain.item(plainKey));
        if (fastItem != plainItem)
            return QStringLiteral("%1 \"%2\": the fill has {%3}, the plain fill {%4}")
                .arg(QLatin1String(name), fastKey, fastItem, plainItem);
    }
    return {};
}

// The first difference between the fill and the plain fill of a store's month, or
// empty text when they agree on both dictionaries and all 42 cells.
QString disagreement(const char *storeName, AlertDb &db)
{
    // Two calendars on the same store, so each fill clears and writes dictionaries of its own and
    // neither reads what the other built.
    MonthFill fast(db);
    MonthFill plain(db);
    fast.calendar.PopulateTheCalendar();
    const CellLines plainCells = referenceFill(plain.state);

    for (const QString &difference :
         {dictionaryDifference("MonthAlerts", fast.state.MonthAlerts, plain.state.MonthAlerts),
          dictionaryDifference("TodaysAlerts", fast.state.TodaysAlerts,
                               plain.state.TodaysAlerts)}) {
        if (!difference.isEmpty())
            return difference;
    }
    // Compares the cells in order, so the first mismatching cell index is reported with both line
    // lists.
    for (size_t i = 0; i < plainCells.size(); ++i) {
        const QStringList fastLines = fast.calendar.model().cells[i].lines.toList();
        if (fastLines != plainCells[i])
            return QStringLiteral("cell %1: the fill lists {%2}, the plain fill {%3}")
                .arg(i)
                .arg(fastLines.join(QStringLiteral("; ")),
                     plainCells[i].join(QStringLiteral("; ")));
    }
    // Agreement on an empty month proves nothing, so a month, or a today, without occurrences
    // counts as a difference.
    if (fast.state.MonthAlerts.count() == 0 || fast.state.TodaysAlerts.count() == 0)
        return QStringLiteral("the month shown holds no occurrence, or today none: the store "
                              "measures nothing");
    std::printf("  %-34s %6lld occurrences in the month, %4lld today: the fills agree\n", storeName,
                static_cast<long long>(fast.state.MonthAlerts.count()),
                static_cast<long long>(fast.state.TodaysAlerts.count()));
    return {};
}

// Keeps the CPU time per iteration of every benchmark for the summary, and shows the runs
// as the console does, in colour on a terminal only.
class SummaryReporter final : public benchmark::ConsoleReporter
{
public:
    // On a terminal, the console's default options, colour included; into a pipe or a file,
    // tabular output without colour.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    struct Figures {
        double cpuSeconds = 0;  // per iteration
        double occurrences = 0; // in the month shown
    };

    // Only iteration runs that finished and have iterations are counted. Aggregates such as means
    // are left out so that they are not added in twice, and a zero count would divide by zero in
    // figures. Runs of one name add up under the registered name, the month counter comes from the
    // last run, and every run still reaches the console.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            Totals &totals = m_totals[run.run_name.function_name];
            totals.cpuSeconds += run.cpu_accumulated_time;
            totals.iterations += run.iterations;
            if (const auto month = run.counters.find("month"); month != run.counters.end())
                totals.occurrences = month->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The figures of a benchmark, when it ran.
    std::optional<Figures> figures(const std::string &name) const
    {
        const auto found = m_totals.find(name);
        if (found == m_totals.end())
            return std::nullopt;
        const Totals &totals = found->second;
        // The mean CPU time of one iteration: three iterations taking 6 s in all give 2 s.
        return Figures{totals.cpuSeconds / double(totals.iterations), totals.occurrences};
    }

private:
    struct Totals {
        double cpuSeconds = 0;
        benchmark::IterationCount iterations = 0;
        double occurrences = 0;
    };
    std::map<std::string, Totals> m_totals;
};

// Picks the unit by size: 2.5 gives "2.50 s", 0.0042 gives "4.20 ms" and 0.000025 gives "25.0 us".
QString duration(double seconds)
{
    if (seconds >= 1)
        return QStringLiteral("%1 s").arg(seconds, 0, 'f', 2);
    if (seconds >= 1e-3)
        return QStringLiteral("%1 ms").arg(seconds * 1e3, 0, 'f', 2);
    return QStringLiteral("%1 us").arg(seconds * 1e6, 0, 'f', 1);
}

// The same strings register the benchmarks and look up their figures in printSummary, so changing
// one without the other drops that line from the summary.
const char *const fastFillName = "MonthFill/fast";
const char *const plainFillName = "MonthFill/plain";
const char *const longAgoName = "DailyAlert/begunTenYearsBefore";
const char *const thisMonthName = "DailyAlert/begunThisMonth";
const char *const endedName = "EndedAlerts/hundredThousandEndedYearsBefore";
const char *const emptyName = "EndedAlerts/emptyStore";

// Each comparison is printed only when both of its benchmarks ran; if a filter left one of them
// out, its line is skipped.
void printSummary(const SummaryReporter &reporter)
{
    std::printf("\nSummary (CPU time per fill of April 2026, anchored on today)\n");
    const auto fast = reporter.figures(fastFillName);
    const auto plain = reporter.figures(plainFillName);
    if (fast && plain) {
        // Example: plain 3 s and fast 20 ms give a ratio of 150, so the target is met.
        const double ratio = plain->cpuSeconds / fast->cpuSeconds;
        std::printf("  month fill:  plain %s, fast %s: the fast fill is %.0fx faster "
                    "(target at least 100x: %s)\n",
                    qPrintable(duration(plain->cpuSeconds)), qPrintable(duration(fast->cpuSeconds)),
                    ratio, ratio >= 100 ? "met" : "MISSED");
        if (fast->occurrences > 0)
            std::printf("               the fast fill builds %.0f occurrences of the month, "
                        "%s each\n",
                        fast->occurrences,
                        qPrintable(duration(fast->cpuSeconds / fast->occurrences)));
    }
    const auto longAgo = reporter.figures(longAgoName);
    const auto thisMonth = reporter.figures(thisMonthName);
    if (longAgo && thisMonth) {
        // Met only within a factor of two either way, that is a ratio from 0.5 to 2.
        const double ratio = longAgo->cpuSeconds / thisMonth->cpuSeconds;
        std::printf("  daily alert: begun ten years before %s, begun this month %s: ratio %.2f "
                    "(target within 2x: %s)\n",
                    qPrintable(duration(longAgo->cpuSeconds)),
                    qPrintable(duration(thisMonth->cpuSeconds)), ratio,
                    ratio <= 2 && ratio >= 0.5 ? "met" : "MISSED");
    }
    const auto ended = reporter.figures(endedName);
    const auto empty = reporter.figures(emptyName);
    if (ended && empty) {
        // Only an upper bound is checked: the ended store may be up to 10% slower than the empty
        // one.
        const double ratio = ended->cpuSeconds / empty->cpuSeconds;
        std::printf("  ended alerts: 100,000 ended years before %s, an empty store %s: ratio "
                    "%.2f (target within 1.1x: %s)\n",
                    qPrintable(duration(ended->cpuSeconds)),
                    qPrintable(duration(empty->cpuSeconds)), ratio,
                    ratio <= 1.1 ? "met" : "MISSED");
    }
}

// The counters are set after the loop from the state the last fill left, so they report the
// month's and today's occurrences, not a sum over iterations.
void fastFill(benchmark::State &state, MonthFill &fill)
{
    for (auto _ : state)
        fill.calendar.PopulateTheCalendar();
    state.counters["month"] = double(fill.state.MonthAlerts.count());
    state.counters["today"] = double(fill.state.TodaysAlerts.count());
}

void plainFill(benchmark::State &state, MonthFill &fill)
{
    for (auto _ : state) {
        CellLines cells = referenceFill(fill.state);
        // Keeps the result in use, so the fill is not optimised away.
        benchmark::DoNotOptimize(cells);
    }
    state.counters["month"] = double(fill.state.MonthAlerts.count());
    state.counters["today"] = double(fill.state.TodaysAlerts.count());
}

} // namespace

int main(int argc, char **argv)
{
    // The benchmark library takes its own flags out of argc and argv first, so QCoreApplication
    // sees only what is left; any unknown flag stops the run with exit code 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);

    try {
        std::printf("Writing the bench stores...\n");
        // All five stores are written before anything is measured; the empty one keeps only what
        // the store itself made.
        BenchStore busy;
        BenchStore longAgo;
        BenchStore thisMonth;
        BenchStore ended;
        BenchStore empty;
        writeBusyStore(busy.db);
        // Both daily stores end on 31 March 2027; only their first days differ, ten years apart.
        writeDailyStore(longAgo.db, QDate(2016, 4, 1));
        writeDailyStore(thisMonth.db, QDate(2026, 4, 1));
        writeEndedStore(ended.db);

        // A yardstick that disagrees with the fill measures nothing.
        std::printf("Checking the fill against the plain fill (the plain fill of the busy store "
                    "takes a while)...\n");
        const std::pair<const char *, AlertDb *> stores[] = {
            {"busy store", &busy.db},
            {"daily alert begun ten years before", &longAgo.db},
            {"daily alert begun this month", &thisMonth.db}};
        // Exit code 2 for a disagreement keeps it apart from 1, which means a failed write or run.
        for (const auto &[name, db] : stores) {
            const QString difference = disagreement(name, *db);
            if (!difference.isEmpty()) {
                std::fprintf(stderr,
                             "chimewell_bench: the fill and the plain fill disagree on "
                             "the %s: %s\n",
                             name, qPrintable(difference));
                return 2;
            }
        }

        // Each benchmark gets its own calendar, built after the checks. The lambdas capture these
        // by reference, so they must stay alive until RunSpecifiedBenchmarks returns, which they
        // do within this block.
        MonthFill busyFast(busy.db);
        MonthFill busyPlain(busy.db);
        MonthFill longAgoFill(longAgo.db);
        MonthFill thisMonthFill(thisMonth.db);
        MonthFill endedFill(ended.db);
        MonthFill emptyFill(empty.db);
        // The fast fill repeats for at least 2 seconds, while the plain fill runs exactly 3
        // iterations.
        benchmark::RegisterBenchmark(fastFillName,
                                     [&](benchmark::State &s) { fastFill(s, busyFast); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
        // Seconds per fill: a few are enough.
        benchmark::RegisterBenchmark(plainFillName,
                                     [&](benchmark::State &s) { plainFill(s, busyPlain); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(longAgoName,
                                     [&](benchmark::State &s) { fastFill(s, longAgoFill); })
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1);
        benchmark::RegisterBenchmark(thisMonthName,
                                     [&](benchmark::State &s) { fastFill(s, thisMonthFill); })
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1);
        benchmark::RegisterBenchmark(endedName,
                                     [&](benchmark::State &s) { fastFill(s, endedFill); })
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1);
        benchmark::RegisterBenchmark(emptyName,
                                     [&](benchmark::State &s) { fastFill(s, emptyFill); })
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1);

        // The summary reads the totals the reporter collected, so it must come after the run.
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        printSummary(reporter);
    } catch (const std::exception &e) {
        // A store write that throws, such as a failed insert, ends the program with exit code 1.
        std::fprintf(stderr, "chimewell_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
