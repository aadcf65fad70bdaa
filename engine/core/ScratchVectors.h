#pragma once
// Reusable scratch vectors for work that may nest (an enable handler that activates another
// object runs the same code again inside the first call). Each borrow takes a vector from the
// free list, or a new one, and gives it back cleared with its storage kept, so steady-state
// frames allocate nothing.

#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchVectors {
public:
    class Borrowed {
    public:
        explicit Borrowed(ScratchVectors& owner) : owner_(owner), list_(owner.Take()) {}
        ~Borrowed() { owner_.Give(std::move(list_)); }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;
        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        ScratchVectors& owner_;
        std::vector<T> list_;
    };

    Borrowed Borrow() { return Borrowed(*this); }

private:
    std::vector<T> Take() {
        if (free_.empty()) return {};
        std::vector<T> list = std::move(free_.back());
        free_.pop_back();
        return list;
    }
    void Give(std::vector<T>&& list) {
        list.clear();
        free_.push_back(std::move(list));
    }
    std::vector<std::vector<T>> free_;
};

}  // namespace engine
