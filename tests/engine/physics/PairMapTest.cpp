// The pair table of the physics world: keys that collide in the hash table must survive the
// erasing of their neighbours (backward-shift deletion), and iteration sees exactly what is left.

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/physics/internal/PairMap.h"

namespace {

TEST(PairMap, MatchesAnOrderedMapThroughRandomInsertsAndErases) {
    engine::PairMap<int> map;
    std::map<uint64_t, int> expected;
    std::mt19937_64 random(5);
    for (int round = 0; round < 20000; ++round) {
        // Few distinct keys, so probe runs form, wrap and are cut in the middle.
        const uint64_t key = 1 + random() % 700;
        switch (random() % 3) {
            case 0:
                map.emplace(key, round);
                expected.emplace(key, round);
                break;
            case 1:
                map[key] = -round;
                expected[key] = -round;
                break;
            default:
                map.erase(key);
                expected.erase(key);
        }
        if (round % 997 == 0) {
            ASSERT_EQ(map.size(), expected.size()) << "round " << round;
            std::map<uint64_t, int> seen;
            for (const auto& [k, v] : map) seen.emplace(k, v);
            ASSERT_EQ(seen, expected) << "round " << round;
        }
    }
    for (uint64_t key = 1; key <= 700; ++key) {
        auto it = expected.find(key);
        ASSERT_EQ(map.contains(key), it != expected.end()) << key;
        if (it != expected.end()) {
            EXPECT_EQ(map.find(key)->second, it->second) << key;
        }
    }
    EXPECT_FALSE(map.contains(0)) << "0 marks a free slot and is never a key";
}

}  // namespace
