#pragma once
// A string-keyed map that enumerates in insertion order (a save payload's maps keep their order
// in the file). Setting an existing key replaces its value in place; lookups are linear, which is
// what the small maps of save payloads want.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace barkeep {

template <class V>
class OrderedMap {
public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) Set(item.first, item.second);
    }

    V* Find(std::string_view key) {
        for (auto& item : items_)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    const V* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // The value under the key, appended with a default value when missing.
    V& operator[](std::string_view key) {
        if (V* found = Find(key)) return *found;
        items_.emplace_back(std::string(key), V{});
        return items_.back().second;
    }
    void Set(std::string_view key, V value) { (*this)[key] = std::move(value); }
    bool Erase(std::string_view key) {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->first != key) continue;
            items_.erase(it);
            return true;
        }
        return false;
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> items_;
};

}  // namespace barkeep
