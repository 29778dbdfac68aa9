#include "AlertDictionary.h"

bool AlertDictionary::add(const QString &key, Item item)
{
    if (m_items.contains(key))
        return false;
    m_items.insert(key, std::move(item));
    m_keys.append(key);
    return true;
}

bool AlertDictionary::remove(const QString &key)
{
    if (!m_items.remove(key))
        return false;
    m_keys.removeOne(key);
    return true;
}

void AlertDictionary::clear()
{
    m_items.clear();
    m_keys.clear();
}
