#pragma once
// A small map from pair keys to values, kept as a vector sorted by key. The physics world holds
// a few dozen touching pairs; a sorted vector finds them as fast as a hash map and, unlike one,
// allocates nothing when pairs come and go once its storage has grown.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class V>
class PairMap {
public:
    using Entry = std::pair<uint64_t, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator find(uint64_t key) {
        auto it = LowerBound(key);
        return it != entries_.end() && it->first == key ? it : entries_.end();
    }
    bool contains(uint64_t key) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, uint64_t k) { return e.first < k; });
        return it != entries_.end() && it->first == key;
    }
    // Adds the entry unless the key is present (then nothing changes), as a standard map does.
    void emplace(uint64_t key, V value) {
        auto it = LowerBound(key);
        if (it != entries_.end() && it->first == key) return;
        entries_.insert(it, Entry{key, std::move(value)});
    }
    V& operator[](uint64_t key) {
        auto it = LowerBound(key);
        if (it == entries_.end() || it->first != key) it = entries_.insert(it, Entry{key, V{}});
        return it->second;
    }
    void erase(iterator it) { entries_.erase(it); }
    void erase(uint64_t key) {
        if (auto it = find(key); it != entries_.end()) entries_.erase(it);
    }

private:
    iterator LowerBound(uint64_t key) {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const Entry& e, uint64_t k) { return e.first < k; });
    }
    std::vector<Entry> entries_;
};

}  // namespace engine
