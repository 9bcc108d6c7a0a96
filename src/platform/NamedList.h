/*
 * Keeps owned items in list order in a vector and, beside it, a hash map from name to raw pointer
 * for lookups that ignore ASCII case. The vector owns and the map only points at its items, so a
 * change must touch both, or a lookup would yield a freed item. Pointers handed out last until
 * their item is replaced, removed or cleared.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/NameKey.h"

namespace vosk {

// An owning list of named things (images, fonts), found by name ignoring case. Adding a name
// that is already there replaces the earlier item in its place in the list.
template<typename T>
class TNamedList {
public:
    T* Add(std::unique_ptr<T> item)
    {
        if (!item)
            return nullptr;
        T* raw = item.get();
        auto found = m_byName.find(std::string_view(raw->Name()));
        if (found != m_byName.end()) {
            for (auto& slot : m_items)
                if (slot.get() == found->second) {
                    slot = std::move(item);
                    break;
                }
            // emplace leaves an existing key alone, so the old entry goes first: replacing "Logo"
            // by "LOGO" then stores the new spelling and pointer.
            m_byName.erase(found);
        } else {
            m_items.push_back(std::move(item));
        }
        m_byName.emplace(raw->Name(), raw);
        return raw;
    }

    T* Find(std::string_view name) const
    {
        auto found = m_byName.find(name);
        return found == m_byName.end() ? nullptr : found->second;
    }

    bool Remove(std::string_view name)
    {
        auto found = m_byName.find(name);
        if (found == m_byName.end())
            return false;
        T* raw = found->second;
        m_byName.erase(found);
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [raw](const auto& item) { return item.get() == raw; }),
            m_items.end());
        return true;
    }

    void Clear()
    {
        m_byName.clear();
        m_items.clear();
    }

    int Count() const { return int(m_items.size()); }
    // The index is not checked: it must lie from 0 to Count() - 1.
    T* Item(int index) const { return m_items[index].get(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
    std::unordered_map<std::string, T*, NameKeyHash, NameKeyEqual> m_byName;
};

} // namespace vosk
