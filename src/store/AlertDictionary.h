#pragma once

#include "clsAlert.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// Text keys to alert occurrences, visited in the order of adding.
// A one-time alert may be shared by the month's and today's dictionaries.
class AlertDictionary
{
public:
    using Item = std::shared_ptr<clsAlert>;

    // Returns false, and leaves the dictionary as it was, when the key is present.
    bool add(const QString &key, Item item);
    bool contains(const QString &key) const { return m_items.contains(key); }
    Item item(const QString &key) const { return m_items.value(key); }
    bool remove(const QString &key);
    void clear();
    qsizetype count() const { return m_items.size(); }
    // Keys, and their items, in the order of adding.
    const QStringList &keys() const { return m_keys; }
    const QList<Item> &items() const { return m_ordered; }

private:
    QHash<QString, Item> m_items;
    QStringList m_keys;
    QList<Item> m_ordered;
};
