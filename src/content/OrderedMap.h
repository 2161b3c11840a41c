#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Tellar {

// A map that enumerates in the order keys were first inserted; replacing the value
// of a key keeps its place.
template <class Key, class Value, class Hash = std::hash<Key>> class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    Value& InsertOrAssign(const Key& key, Value value)
    {
        const auto it = m_Index.find(key);
        if (it != m_Index.end()) {
            m_Entries[it->second].second = std::move(value);
            return m_Entries[it->second].second;
        }
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(key, std::move(value));
        return m_Entries.back().second;
    }

    Value* Find(const Key& key)
    {
        const auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    const Value* Find(const Key& key) const
    {
        const auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    bool Contains(const Key& key) const { return m_Index.count(key) != 0; }

    std::size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    void Clear()
    {
        m_Entries.clear();
        m_Index.clear();
    }

    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }
    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    const Entry& At(std::size_t position) const { return m_Entries[position]; }

private:
    std::vector<Entry> m_Entries;
    std::unordered_map<Key, std::size_t, Hash> m_Index;
};

} // namespace Corvane::Tellar
