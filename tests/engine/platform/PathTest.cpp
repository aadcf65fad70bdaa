/*
 * Checks joining and splitting of paths as pure text operations, with no access to the disk.
 */
#include <gtest/gtest.h>

#include "engine/platform/Path.h"

namespace {

using engine::platform::Path::Combine;

TEST(PathTest, CombinePutsExactlyOneSeparatorAtTheJoin) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    // Separators are trimmed on both sides of the join and one is put back, so "saves//" and
    // "//slot1.json" give "saves/slot1.json". Separators elsewhere stay, and an empty side adds
    // none, so a relative name does not turn into an absolute path.
    const Case cases[] = {
        {"saves", "slot1.json", "saves/slot1.json"},
        {"saves/", "slot1.json", "saves/slot1.json"},
        {"saves", "/slot1.json", "saves/slot1.json"},
        {"saves//", "//slot1.json", "saves/slot1.json"},
        {"/", "etc", "/etc"},
        {"/data/", "a/b/", "/data/a/b/"},
        {"", "slot1.json", "slot1.json"},
        {"saves", "", "saves"},
        {"", "", ""},
        {"a/./b", "c", "a/./b/c"},  // only the join is touched
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Combine(c.a, c.b), c.expected) << "Combine(\"" << c.a << "\", \"" << c.b << "\")";
    }
}

TEST(PathTest, ParentAndFileNameSplitAtTheLastSeparator) {
    using engine::platform::Path::FileName;
    using engine::platform::Path::Parent;
    EXPECT_EQ(Parent("a/b/c.txt"), "a/b");
    EXPECT_EQ(FileName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(Parent("c.txt"), "");
    EXPECT_EQ(FileName("c.txt"), "c.txt");
    // The root keeps its separator, since an empty parent stands for a path without any folder.
    EXPECT_EQ(Parent("/c.txt"), "/");
    // Nothing follows the last separator, so the name is empty and not "b".
    EXPECT_EQ(FileName("a/b/"), "");
}

}  // namespace
