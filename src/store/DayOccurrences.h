#pragma once

#include "RecurringOccurrences.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// One day's alerts, listed as a day cell lists them: by minute, then by title without
// regard to letter case, then in the order of adding. A recurring alert takes one entry
// however often it falls that day; a line's text and its alert are made when asked for, so
// that what a day costs follows the lines read, not the lines it holds.
class DayOccurrences
{
public:
    // What one alert brings to the day.
    struct Source {
        int order = 0; // the position in the order of adding
        int rank = 0;  // the position by title, then order: the order of the day's lines
        QString title;
        // A one-time alert (or a manager row's): its key, alert and line, at run.first.
        QString key;
        std::shared_ptr<clsAlert> alert;
        QString text;
        // Or a recurring alert, at the minutes of run, or of `minutes` once some of its
        // occurrences are left out.
        std::shared_ptr<const RecurringOccurrences> recurring;
        MinuteRun run;
        std::vector<int> minutes;
        bool listed = false;

        qsizetype count() const { return listed ? qsizetype(minutes.size()) : run.count; }
        bool hits(int minute) const;
        int nextFrom(int minute) const;
    };
    // An occurrence left out of the day: its key was removed one by one.
    struct Removed {
        int minute;
        QString title;
    };

    // Sources in any order; of two occurrences with the same minute and title the earlier
    // added stays, and a removed one is left out.
    DayOccurrences(QDate day, std::vector<Source> sources, const std::vector<Removed> &removed);

    QDate day() const { return m_day; }
    qsizetype count() const { return m_count; }
    // The line at a 0-based row: "HH:NN Title".
    QString text(qsizetype row) const;
    // Every line, in order.
    QStringList texts() const;
    // Visits the occurrences from..to (minutes of the day) in the order of adding.
    void visit(int fromMinute, int toMinute,
               const std::function<void(const QString &key, const std::shared_ptr<clsAlert> &)>
                   &visitor) const;
    // The minutes a recurring alert, by its order of adding, keeps on the day.
    std::vector<int> minutesOf(int order) const;
    // The key of an occurrence of a recurring alert.
    static QString occurrenceKey(QDate day, int minute, const QString &title);

private:
    struct Minute {
        int minute;
        qsizetype before; // lines on earlier minutes
        qsizetype count;
    };
    void scanTo(qsizetype row) const;
    QString textOf(const Source &source, int minute) const;
    const Source *bySourceOrder(int order) const;

    QDate m_day;
    std::vector<Source> m_sources; // by rank
    std::vector<int> m_byOrder;    // indexes of m_sources in the order of adding
    qsizetype m_count = 0;
    // The minutes that hold lines, found from the top as far as a row has been asked for.
    mutable std::vector<Minute> m_minutes;
    mutable int m_scannedTo = -2;
};
