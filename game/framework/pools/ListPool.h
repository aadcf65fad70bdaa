#pragma once
// Temporary lists without allocating in frequently run code: Get moves a cleared list (with
// its capacity) out of the pool of its element type, Release clears it and moves it back.
//
//   auto list = ListPool::Get<ResourceObject*>();
//   ...
//   ListPool::Release(std::move(list));

#include <cstddef>
#include <utility>
#include <vector>

namespace barkeep {

template <class T>
class GenericListPool {
public:
    static constexpr size_t DEFAULT_LIST_POOL_CAPACITY = 64;
    static constexpr size_t DEFAULT_LIST_CAPACITY = 8;
    static constexpr size_t MAX_STORED_LISTS = 10000;

    static std::vector<T> Get() {
        std::vector<std::vector<T>>& stored = Stored();
        if (stored.empty()) {
            std::vector<T> list;
            list.reserve(DEFAULT_LIST_CAPACITY);
            return list;
        }
        std::vector<T> list = std::move(stored.back());
        stored.pop_back();
        return list;
    }

    // Beyond the maximum the list is simply freed.
    static void Release(std::vector<T>&& list) {
        list.clear();
        std::vector<std::vector<T>>& stored = Stored();
        if (stored.size() < MAX_STORED_LISTS) stored.push_back(std::move(list));
    }

    static size_t StoredCount() { return Stored().size(); }

private:
    static std::vector<std::vector<T>>& Stored() {
        static std::vector<std::vector<T>> stored = [] {
            std::vector<std::vector<T>> v;
            v.reserve(DEFAULT_LIST_POOL_CAPACITY);
            return v;
        }();
        return stored;
    }
};

class ListPool {
public:
    template <class T>
    static std::vector<T> Get() {
        return GenericListPool<T>::Get();
    }
    template <class T, class Range>
    static std::vector<T> Get(const Range& items) {
        std::vector<T> list = GenericListPool<T>::Get();
        for (const auto& item : items) list.push_back(item);
        return list;
    }
    template <class T>
    static void Release(std::vector<T>&& list) {
        GenericListPool<T>::Release(std::move(list));
    }
};

}  // namespace barkeep
