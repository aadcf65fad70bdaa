#pragma once
// A map from non-zero 64-bit keys (collider pairs, object ids) to values: an open-addressing
// hash table with linear probing. Finding, adding and erasing take constant time however many
// pairs there are (a big scene unloading ends tens of thousands at once), and once its storage
// has grown it allocates nothing when entries come and go. Iteration order is unspecified:
// callers that need an order sort the keys they collect. Erasing while iterating is not allowed.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class V>
class PairMap {
public:
    using Entry = std::pair<uint64_t, V>;  // key 0 marks a free slot

    template <class E>
    class Iter {
    public:
        Iter(E* slot, E* end) : slot_(slot), end_(end) { Skip(); }
        E& operator*() const { return *slot_; }
        E* operator->() const { return slot_; }
        Iter& operator++() {
            ++slot_;
            Skip();
            return *this;
        }
        bool operator==(const Iter& other) const { return slot_ == other.slot_; }

    private:
        friend class PairMap;
        void Skip() {
            while (slot_ != end_ && slot_->first == 0) ++slot_;
        }
        E* slot_;
        E* end_;
    };
    using iterator = Iter<Entry>;
    using const_iterator = Iter<const Entry>;

    iterator begin() { return {slots_.data(), slots_.data() + slots_.size()}; }
    iterator end() { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
    const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        if (size_ == 0) return;
        for (Entry& e : slots_) e = Entry{};
        size_ = 0;
    }

    iterator find(uint64_t key) {
        const size_t i = Find(key);
        return i == kNone ? end() : iterator(slots_.data() + i, slots_.data() + slots_.size());
    }
    bool contains(uint64_t key) const { return Find(key) != kNone; }
    // Adds the entry unless the key is present (then nothing changes), as a standard map does.
    void emplace(uint64_t key, V value) {
        if (Find(key) == kNone) Insert(key, std::move(value));
    }
    V& operator[](uint64_t key) {
        size_t i = Find(key);
        if (i == kNone) i = Insert(key, V{});
        return slots_[i].second;
    }
    void erase(iterator it) { EraseSlot(static_cast<size_t>(it.slot_ - slots_.data())); }
    void erase(uint64_t key) {
        if (size_t i = Find(key); i != kNone) EraseSlot(i);
    }

private:
    static constexpr size_t kNone = ~size_t(0);

    static size_t Hash(uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        key *= 0xc4ceb9fe1a85ec53ULL;
        key ^= key >> 33;
        return static_cast<size_t>(key);
    }
    size_t Mask() const { return slots_.size() - 1; }

    size_t Find(uint64_t key) const {
        if (key == 0 || slots_.empty()) return kNone;
        for (size_t i = Hash(key) & Mask();; i = (i + 1) & Mask()) {
            if (slots_[i].first == key) return i;
            if (slots_[i].first == 0) return kNone;
        }
    }

    size_t Insert(uint64_t key, V value) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Hash(key) & Mask();
        while (slots_[i].first != 0) i = (i + 1) & Mask();
        slots_[i] = Entry{key, std::move(value)};
        ++size_;
        return i;
    }

    void Grow() {
        std::vector<Entry> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        size_ = 0;
        for (Entry& e : old)
            if (e.first != 0) Insert(e.first, std::move(e.second));
    }

    // Backward-shift deletion: entries after the hole that probed past it move into it, so
    // lookups never need tombstones.
    void EraseSlot(size_t hole) {
        slots_[hole] = Entry{};
        --size_;
        for (size_t i = (hole + 1) & Mask(); slots_[i].first != 0; i = (i + 1) & Mask()) {
            const size_t home = Hash(slots_[i].first) & Mask();
            // Moves when its home lies cyclically outside (hole, i].
            const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
            if (movable) {
                slots_[hole] = std::move(slots_[i]);
                slots_[i] = Entry{};
                hole = i;
            }
        }
    }

    std::vector<Entry> slots_;
    size_t size_ = 0;
};

}  // namespace engine
