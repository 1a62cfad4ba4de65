#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace drevik::models {

// A small map that keeps its entries in insertion order, as the service's tables of rules and
// services are shown in the order they were stored. Lookups are linear: the tables hold a handful
// of entries.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    // Replaces the value of an existing key in place, else appends.
    void insertOrAssign(K key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
        } else {
            entries_.emplace_back(std::move(key), std::move(value));
        }
    }
    V* find(const K& key) {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [&key](const Entry& entry) { return entry.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const K& key) const { return find(key) != nullptr; }
    bool erase(const K& key) {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [&key](const Entry& entry) { return entry.first == key; });
        if (it == entries_.end()) {
            return false;
        }
        entries_.erase(it);
        return true;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace drevik::models
