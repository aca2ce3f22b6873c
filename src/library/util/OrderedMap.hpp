/*
 * Keeps the entries in a vector in order of adding, with a hash index from each key to its
 * position there. Set writes both and Clear empties both; no single entry can be removed, so
 * stored positions stay valid.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/GameNamespace.hpp"

namespace zib {

// A text-keyed map that remembers the order of adding; replacing a value keeps
// its place. Lookups take a string_view without building a string.
template <class V>
class OrderedMap {
public:
    // The pointer lasts until Set adds another key, which may move the vector's storage, or until
    // Clear.
    V* Find(std::string_view key)
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    const V* Find(std::string_view key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    bool Contains(std::string_view key) const { return m_index.find(key) != m_index.end(); }

    // Adds at the end, or replaces in place.
    V& Set(std::string_view key, V value)
    {
        auto it = m_index.find(key);
        if (it != m_index.end()) {
            m_items[it->second].second = std::move(value);
            return m_items[it->second].second;
        }
        // The size before the append is the new entry's position, so the index is written first.
        m_index.emplace(std::string(key), m_items.size());
        m_items.emplace_back(std::string(key), std::move(value));
        return m_items.back().second;
    }

    void Clear()
    {
        m_items.clear();
        m_index.clear();
    }
    size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const std::pair<std::string, V>& At(size_t i) const { return m_items[i]; }
    // Change only the value through this: m_index holds its own copy of the key and would not
    // follow.
    std::pair<std::string, V>& At(size_t i) { return m_items[i]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

private:
    // The is_transparent mark and the std::equal_to below are both needed for find to accept a
    // string_view.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::pair<std::string, V>> m_items;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> m_index;
};

} // namespace zib
