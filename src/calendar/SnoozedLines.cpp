#include "SnoozedLines.h"

#include "AlertOccurrences.h"

#include "store/CurrentAlertRoutines.h"
#include "store/DateText.h"

#include <QLocale>
#include <utility>

namespace {

// The minute of the day a cell's line starts with; -1 for a line whose time could not be
// read, which starts with a blank and sorts first.
int lineMinute(const QString &line)
{
    const QTime time = QTime::fromString(line.left(5), QStringLiteral("HH:mm"));
    return time.isValid() ? time.msecsSinceStartOfDay() / 60000 : -1;
}

} // namespace

QList<SnoozedAlert> snoozedAlertsBetween(AlertDb &db, QDate first, QDate last)
{
    QList<SnoozedAlert> found;
    for (const Snooze &snooze : AnnouncementLedger(db).snoozes()) {
        const QDate day = snooze.until.date();
        if (day < first || day > last)
            continue;
        if (auto alert = alertOfOccurrence(db, snooze.occurrence))
            found.append({std::move(alert), snooze.until});
    }
    return found;
}

void addSnoozedLines(MonthModel &model, int firstCell, QDate firstDay,
                     const QList<SnoozedAlert> &snoozed)
{
    for (const SnoozedAlert &s : snoozed) {
        const qint64 cellIndex = firstCell + firstDay.daysTo(s.until.date());
        if (cellIndex < 0 || cellIndex >= MonthModel::cellCount)
            continue;
        DayCellModel &cell = model.cells[size_t(cellIndex)];
        const QTime time = s.until.time();
        const int minute = time.msecsSinceStartOfDay() / 60000;
        // After the lines of the same minute: snoozes come earliest first, so each row
        // already taken by a snooze stays where it is. The lines are in order of their
        // minute, and a day may hold thousands: the row is searched, not walked to.
        qsizetype low = 0, high = cell.lines.count();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (lineMinute(cell.lines.at(middle)) > minute)
                high = middle;
            else
                low = middle + 1;
        }
        const int row = int(low);
        cell.lines.insert(row, DateText::hourMinute(time) + QLatin1Char(' ') + s.alert->AlertTitle +
                                   QStringLiteral(" (snoozed)"));
        SnoozedLine line;
        line.row = row;
        line.note = QStringLiteral("Snoozed until ") +
                    QLocale::c().toString(time, QStringLiteral("h:mm AP"));
        loadCurrentAlert(line.alert, *s.alert);
        cell.snoozed.append(line);
    }
}
