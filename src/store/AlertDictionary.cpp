#include "AlertDictionary.h"

bool AlertDictionary::add(const QString &key, Item item)
{
    const qsizetype before = m_items.size();
    Item &slot = m_items[key];
    if (m_items.size() == before)
        return false;
    slot = item;
    m_keys.append(key);
    m_ordered.append(std::move(item));
    return true;
}

bool AlertDictionary::remove(const QString &key)
{
    if (!m_items.remove(key))
        return false;
    const qsizetype at = m_keys.indexOf(key);
    m_keys.removeAt(at);
    m_ordered.removeAt(at);
    return true;
}

void AlertDictionary::clear()
{
    m_items.clear();
    m_keys.clear();
    m_ordered.clear();
}
