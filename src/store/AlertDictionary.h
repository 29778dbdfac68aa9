#pragma once

#include "DayOccurrences.h"
#include "RecurringOccurrences.h"
#include "clsAlert.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Text keys to alert occurrences, visited in the order of adding.
// A one-time alert may be shared by the month's and today's dictionaries. A recurring alert
// is held once, as its repeat: its occurrences and their keys are made when asked for.
// Alerts added one by one come before every recurring alert's occurrences.
class AlertDictionary
{
public:
    using Item = std::shared_ptr<clsAlert>;
    using Recurring = std::shared_ptr<const RecurringOccurrences>;

    // Returns false, and leaves the dictionary as it was, when the key is present.
    bool add(const QString &key, Item item);
    // Files every occurrence of a recurring alert in its span whose key is not yet present.
    void addRecurring(Recurring recurring);
    bool contains(const QString &key) const { return item(key) != nullptr; }
    Item item(const QString &key) const;
    bool remove(const QString &key);
    // Removes everything that came from one stored alert, whatever its key.
    void removeAlert(bool multiAlert, int recNo);
    void clear();
    qsizetype count() const;
    // Keys, and their items, in the order of adding. These make every occurrence: for a
    // day's lines or a span of minutes ask day().
    QStringList keys() const;
    QList<Item> items() const;
    // The occurrences of one day, as its day cell lists them.
    std::shared_ptr<const DayOccurrences> day(QDate date) const;

private:
    struct OccurrenceKey {
        QDate day;
        int minute;
        QString title;
    };
    static std::optional<OccurrenceKey> readKey(const QString &key);
    // The recurring alert that holds the occurrence of a key (ignoring removals); -1 if none.
    int recurringHolding(const OccurrenceKey &key) const;
    void changed();
    const std::vector<int> &ranks() const;

    // Alerts added one by one.
    QHash<QString, Item> m_items;
    QStringList m_keys;
    QList<Item> m_ordered;
    std::vector<Recurring> m_recurring;
    QHash<QString, std::vector<int>> m_recurringByTitle;
    // Occurrences of recurring alerts removed by their key.
    QHash<QString, OccurrenceKey> m_removed;
    // Made when first asked for, until the next change.
    mutable std::vector<int> m_ranks;
    mutable QHash<qint64, std::vector<int>> m_itemsByDay;
    mutable bool m_itemsByDayMade = false;
    mutable QHash<qint64, std::shared_ptr<const DayOccurrences>> m_days;
};
