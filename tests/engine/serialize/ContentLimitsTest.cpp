// Limits on what content may be: object trees and JSON nested only so deep, files only so large,
// paths only inside the content folder. Each is a load error with file and path, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ContentTest.h"
#include "engine/platform/File.h"
#include "engine/serialize/ContentLimits.h"
#include "support/TempDataFolder.h"

namespace sertest {
namespace {

// {"objects": [{"name": "L1", "children": [{"name": "L2", ... }]}]}, `levels` objects deep.
std::string NestedScene(int levels) {
    // Two levels give {"objects": [{"name": "L1", "children": [{"name": "L2", "children": []}]}]}.
    // The innermost object has an empty children list, and each level closes with one "]}".
    std::string text = R"({"objects": [)";
    for (int i = 1; i <= levels; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 1; i <= levels; ++i) text += "]}";
    return text + "]}";
}

// Path of the object at the given level, counted from 1: level 1 is /objects/0 and level 3 is
// /objects/0/children/0/children/0.
std::string ChildrenPath(int levels) {
    std::string path = "/objects/0";
    for (int i = 1; i < levels; ++i) path += "/children/0";
    return path;
}

class ContentLimits : public ContentTest {};

TEST_F(ContentLimits, DeepObjectTreesStopAtTheLimitWithAnError) {
    // Each level adds two JSON containers to the outer two, so 100 levels nest 202 deep. That
    // stays under the limit of 256 and lets the object limit be the one that acts.
    engine::LoadReport report = content.LoadSceneText(NestedScene(100), "deep.json", 2);
    EXPECT_FALSE(report.Failed());
    // One issue covers all 36 skipped levels, and the load does not count as failed: the first 64
    // levels are still created.
    ASSERT_EQ(report.Issues().size(), 1u);
    EXPECT_EQ(report.Issues()[0].Text(),
              "deep.json: " + ChildrenPath(64) + "/children: objects nest deeper than 64 levels; these children are skipped");
    EXPECT_NE(world.FindObjectByName("L64"), nullptr);
    EXPECT_EQ(world.FindObjectByName("L65"), nullptr);
    // Empties the slot so that the next load does not mix with the objects of this one.
    world.UnloadSceneSlot(2);

    EXPECT_TRUE(content.LoadSceneText(NestedScene(64), "ok.json", 2).Ok()) << "64 levels are allowed";
}

TEST_F(ContentLimits, JsonDeeperThanTheLimitIsRejectedWithItsPath) {
    // 20,000 levels of children once overflowed the reader's stack.
    engine::LoadReport report = content.LoadSceneText(NestedScene(20000), "huge.json", 2);
    EXPECT_TRUE(report.Failed());
    ASSERT_EQ(report.Issues().size(), 1u);
    const engine::LoadIssue& issue = report.Issues()[0];
    // An object at level n sits at depth 2n + 1, so level 127 is at 255, its children list at 256,
    // and level 128 at 257.
    EXPECT_EQ(issue.reason, "JSON nested deeper than 256 arrays and objects");
    // The 257th array or object is the object at the 128th level.
    EXPECT_EQ(issue.path, ChildrenPath(128));
    // The text is refused as a whole, so not even the upper levels become objects.
    EXPECT_TRUE(world.Roots().empty());

    std::string list(300, '[');
    list += std::string(300, ']');
    engine::JsonProblem problem;
    nlohmann::json doc;
    // The outer object, array and object take depths 1 to 3, so the limit is crossed inside the
    // 300 brackets. Only the start of the path is compared, which shows that keys and array
    // indices are both in it.
    EXPECT_FALSE(engine::ParseContentJson(R"({"a": [1, {"b": )" + list + "}]}", doc, problem));
    EXPECT_EQ(problem.path.rfind("/a/1/b/0/0/0", 0), 0u) << problem.path;
    // Exactly 256 is still allowed.
    EXPECT_TRUE(engine::ParseContentJson(std::string(256, '[') + std::string(256, ']'), doc, problem));
}

TEST_F(ContentLimits, FilesOverTheSizeLimitAreNotRead) {
    testing_support::TempDataFolder folder("barkeep-limits");
    ASSERT_FALSE(folder.Path().empty());
    const std::string big = folder.Path() + "/big.scene.json";
    ASSERT_TRUE(engine::platform::File::WriteAllText(big, R"({"objects": []})"));
    // One byte over the limit: 64 * 1024 * 1024 + 1 = 67108865, the number in the message. The
    // size alone must cause the refusal, as the text at the start is a valid scene.
    std::filesystem::resize_file(big, engine::kMaxContentFileBytes + 1);  // sparse: nothing written
    engine::AssetDatabase db(folder.Path());
    // The file lies in the temporary folder, so it needs a database and content rooted there
    // instead of at the fixtures.
    engine::Content limited(world, db);
    engine::LoadReport report = limited.LoadScene("big.scene.json", 2);
    EXPECT_TRUE(report.Failed());
    EXPECT_TRUE(report.Contains("big.scene.json: /: file is 67108865 bytes, over the 64 MiB limit")) << report.Issues()[0].Text();
}

TEST_F(ContentLimits, PathsLeavingTheContentFolderAreNotRead) {
    struct Case {
        const char* path;
        bool inside;
    };
    // A ".." is fine as long as it does not climb above the root: a/../b.json ends at b.json,
    // while a/../../b.json goes one folder too far. Absolute and empty paths are refused too.
    for (Case c : {Case{"scenes/a.json", true}, Case{"a/../b.json", true}, Case{"./a.json", true},
                   Case{"../a.json", false}, Case{"a/../../b.json", false}, Case{"/etc/passwd", false},
                   Case{"", false}}) {
        EXPECT_EQ(engine::StaysInsideFolder(c.path), c.inside) << c.path;
    }
    engine::LoadReport scene = content.LoadScene("../serialize/fixtures/scenes/x.scene.json", 2);
    EXPECT_TRUE(scene.Failed());
    EXPECT_TRUE(scene.Contains("leaves the content folder"));
    // This path steps out of the fixtures folder and names it again, and is still refused. It also
    // shows that asset references inside a scene are held to the same rule as scene paths.
    engine::LoadReport asset = content.LoadSceneText(
        R"({"objects": [{"components": [{"class": "Probe", "fields": {"_settings": {"asset": "../fixtures/assets/x.json"}}}]}]})",
        "refs.json", 2);
    EXPECT_TRUE(asset.Contains("../fixtures/assets/x.json: /: the path leaves the content folder"));
}

}  // namespace
}  // namespace sertest
