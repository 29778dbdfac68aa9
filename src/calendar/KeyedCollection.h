#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// An ordered collection numbered from 1, whose items may carry a text key that is unique
// within the collection and compares without regard to letter case.
template <typename T> class KeyedCollection
{
    struct Entry {
        QString foldedKey;
        std::unique_ptr<T> item;
    };

public:
    // Returns the item at a 1-based position, or the item of a key; null when absent.
    T *Item(qsizetype index) const
    {
        return index >= 1 && index <= Count() ? m_items[size_t(index - 1)].item.get() : nullptr;
    }
    T *Item(const QString &key) const
    {
        const qsizetype i = indexOf(key);
        return i ? Item(i) : nullptr;
    }
    qsizetype Count() const { return qsizetype(m_items.size()); }
    void Remove(qsizetype index)
    {
        if (index >= 1 && index <= Count())
            m_items.erase(m_items.begin() + (index - 1));
    }
    void Remove(const QString &key) { Remove(indexOf(key)); }
    void clear() { m_items.clear(); }

    // Walks the items in order (for range-for loops).
    struct Iterator {
        typename std::vector<Entry>::const_iterator it;
        T &operator*() const { return *it->item; }
        Iterator &operator++()
        {
            ++it;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return it != other.it; }
    };
    Iterator begin() const { return {m_items.begin()}; }
    Iterator end() const { return {m_items.end()}; }

protected:
    // Appends the item under sKey (unkeyed when empty). A key already present is refused:
    // the item is not added and null is returned.
    T *append(T item, const QString &sKey)
    {
        if (!sKey.isEmpty() && indexOf(sKey))
            return nullptr;
        m_items.push_back({sKey.toCaseFolded(), std::make_unique<T>(std::move(item))});
        return m_items.back().item.get();
    }

private:
    qsizetype indexOf(const QString &key) const
    {
        const QString folded = key.toCaseFolded();
        for (size_t i = 0; i < m_items.size(); ++i)
            if (!folded.isEmpty() && m_items[i].foldedKey == folded)
                return qsizetype(i + 1);
        return 0;
    }

    std::vector<Entry> m_items;
};
