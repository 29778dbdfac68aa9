// Writes a store for the start-up measure: empty, or the benchmark's busy store moved so
// that it is as busy around this month as it is around the month the benchmark shows; or,
// for the measure of a whole command, the benchmark's 100,000 recurring alerts that ended
// years before the month it shows.
//
// Usage: chimewell_bench_store empty|busy|ended DATA_FOLDER
//        chimewell_bench_store export COUNT DATA_FOLDER   (the export's store of COUNT alerts)
//        chimewell_bench_store calendar COUNT FILE        (an iCalendar file of COUNT events)
//        chimewell_bench_store lines COUNT DATA_FOLDER    (5 lines a day around this month, and
//                                                          COUNT alerts every minute through it)

#include "BenchStores.h"
#include "store/AlertDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString kind = arguments.value(1);
    if (arguments.size() == 4 && kind == QLatin1String("calendar")) {
        QFile file(arguments[3]);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(benchCalendar(arguments[2].toInt())) < 0) {
            std::fprintf(stderr, "chimewell_bench_store: cannot write %s\n",
                         qPrintable(arguments[3]));
            return 1;
        }
        return 0;
    }
    if (arguments.size() == 4 && kind == QLatin1String("lines")) {
        QDir().mkpath(arguments[3]);
        try {
            const AlertDb store(QDir(arguments[3]).filePath(QStringLiteral("Nudgery.mdb")));
            writeLinesStore(store, QDate::currentDate(), arguments[2].toInt());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "chimewell_bench_store: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (arguments.size() == 4 && kind == QLatin1String("export")) {
        QDir().mkpath(arguments[3]);
        try {
            const AlertDb store(QDir(arguments[3]).filePath(QStringLiteral("Nudgery.mdb")));
            writeExportStore(store, arguments[2].toInt());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "chimewell_bench_store: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (arguments.size() != 3 || !QStringList{"empty", "busy", "ended"}.contains(kind)) {
        std::fprintf(stderr, "usage: chimewell_bench_store empty|busy|ended DATA_FOLDER\n"
                             "       chimewell_bench_store export COUNT DATA_FOLDER\n"
                             "       chimewell_bench_store calendar COUNT FILE\n"
                             "       chimewell_bench_store lines COUNT DATA_FOLDER\n");
        return 2;
    }
    const QDir folder(arguments[2]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "chimewell_bench_store: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    try {
        const AlertDb store(folder.filePath(QStringLiteral("Nudgery.mdb")));
        if (kind == QLatin1String("busy")) {
            const QDate today = QDate::currentDate();
            const QDate shown = benchMonthShown();
            writeBusyStore(store,
                           (today.year() - shown.year()) * 12 + today.month() - shown.month());
        } else if (kind == QLatin1String("ended")) {
            writeEndedStore(store);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "chimewell_bench_store: %s\n", e.what());
        return 1;
    }
    return 0;
}
