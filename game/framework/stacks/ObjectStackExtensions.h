/*
 * Linear scans that test the predicate on live objects alone: a destroyed entry is skipped yet
 * still counts, so the result is a true position in the stack's list.
 */
#pragma once
// Searches over any stack's objects, bottom to top. -1 when no object matches.

#include "game/framework/stacks/ObjectStackBase.h"

namespace barkeep {

class ObjectStackExtensions {
public:
    template <class T, class Predicate>
    static int FindFirstIndex(const ObjectStackBase<T>& stack, Predicate&& predicate) {
        const auto& list = stack.GetObjectList();
        for (size_t i = 0; i < list.size(); ++i)
            if (T* o = list[i].Get(); o && predicate(*o)) return static_cast<int>(i);
        return -1;
    }
    template <class T, class Predicate>
    static int FindLastIndex(const ObjectStackBase<T>& stack, Predicate&& predicate) {
        const auto& list = stack.GetObjectList();
        // The decrement follows the test: three entries give 2, 1, 0, and an empty list never
        // enters the body.
        for (size_t i = list.size(); i-- > 0;)
            if (T* o = list[i].Get(); o && predicate(*o)) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace barkeep
