/*
 * Checks how a build list turns JSON text into numbered scenes and how scenes are found by name or
 * index. The first test goes through the scene fixture's manager, while the others build lists
 * directly from paths, text or an asset folder. Bad input never throws here: it is logged, and
 * lookups answer with -1 or an empty name.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/BuildList.h"

namespace scenetest {
namespace {

using engine::BuildList;
using engine::LogLevel;

TEST_F(SceneTest, BuildIndexByNameFindsListedScenesAndRejectsOthers) {
    struct Case {
        const char* name;
        int index;
    };
    // The match is exact: a folder prefix, different case or an empty name gives -1.
    const Case cases[] = {{"Boot", 0},  {"Game", 1},  {"S_Level_1", 2},         {"S_Level_2", 3},
                          {"S_Level_9", -1}, {"", -1}, {"levels/S_Level_1", -1}, {"s_level_1", -1}};
    for (const Case& c : cases) EXPECT_EQ(scenes.BuildIndexByName(c.name), c.index) << c.name;

    EXPECT_EQ(scenes.SceneCount(), 7);
    EXPECT_EQ(scenes.NameAt(2), "S_Level_1");
    EXPECT_EQ(scenes.Build().PathAt(2), "levels/S_Level_1.scene.json");
    // Seven scenes have the indices 0 to 6, so -1 and 7 are just outside and give an empty name.
    EXPECT_EQ(scenes.NameAt(-1), "");
    EXPECT_EQ(scenes.NameAt(7), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(BuildListNames, NameIsTheFileNameUpToTheFirstDot) {
    EXPECT_EQ(BuildList::SceneNameFromPath("levels/S_Level_1.scene.json"), "S_Level_1");
    EXPECT_EQ(BuildList::SceneNameFromPath("Boot.scene.json"), "Boot");
    // The dot in the folder "b.c" does not count: the path is cut off before the first dot is
    // looked for.
    EXPECT_EQ(BuildList::SceneNameFromPath("a/b.c/Name"), "Name");
}

TEST(BuildListText, BadEntriesKeepTheirPlaceSoLaterIndicesDoNotMove) {
    engine::ScopedLogCapture log{true};
    BuildList list = BuildList::FromText(R"({"scenes": ["a/A.scene.json", 5, "b/B.scene.json", "c/A.scene.json"]})",
                                         "test build");
    // The number 5 in the text is no path, yet it keeps index 1. Dropping it would move B from 2
    // to 1 and break code that loads by index.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_TRUE(list.Contains(0));
    EXPECT_FALSE(list.Contains(1));
    EXPECT_EQ(list.IndexByName("B"), 2);
    EXPECT_EQ(list.IndexByName("A"), 0) << "a duplicate name finds the first";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test build: /scenes/1: expected a scene path string"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "same name as an earlier scene"));
}

TEST(BuildListText, UnusableFilesGiveAnEmptyListAndAnError) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In turn: an array that is never closed, a wrong key, a bare array without the object around
    // it, and empty text.
    const Case cases[] = {{R"({"scenes": ["a/A.scene.json")", "malformed JSON"},
                          {R"({"scene": []})", R"(expected {"scenes": [...]})"},
                          {R"(["a/A.scene.json"])", R"(expected {"scenes": [...]})"},
                          {"", "malformed JSON"}};
    for (const Case& c : cases) {
        engine::ScopedLogCapture log{true};
        BuildList list = BuildList::FromText(c.text, "bad build");
        EXPECT_EQ(list.Count(), 0) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.text;
        EXPECT_EQ(list.IndexByName("A"), -1);
    }
}

TEST(BuildListFile, MissingFileIsLoggedAndEmpty) {
    engine::ScopedLogCapture log{true};
    // The folder does not exist, so the load must cope with a list file it cannot find.
    engine::AssetDatabase assets(FixtureRoot() + "/no-such-folder");
    BuildList list = BuildList::Load(assets);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build list: file not found"));
    EXPECT_TRUE(list.Issues().Failed());
}

}  // namespace
}  // namespace scenetest
