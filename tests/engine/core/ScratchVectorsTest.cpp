// Scratch vectors: nested borrows get separate lists, and a returned list comes back empty with
// its storage kept.

#include <gtest/gtest.h>

#include "engine/core/ScratchVectors.h"

namespace {

TEST(ScratchVectors, NestedBorrowsAreSeparateAndStorageIsReused) {
    engine::ScratchVectors<int> scratch;
    const int* storage = nullptr;
    {
        auto outer = scratch.Borrow();
        outer->assign({1, 2, 3});
        storage = outer->data();
        {
            auto inner = scratch.Borrow();
            EXPECT_TRUE(inner->empty());
            inner->push_back(9);
            EXPECT_NE(inner->data(), outer->data());
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));  // the inner borrow left it alone
    }
    // The list given back last is taken first: the outer one, emptied, same storage.
    auto again = scratch.Borrow();
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->data(), storage);
    EXPECT_GE(again->capacity(), 3u);
}

}  // namespace
