// A full boot of broken content (a copy of the shipped content with one thing wrong) prints each
// load problem with file and JSON path and ends non-zero; the shipped content boots clean.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GameSession.h"
#include "engine/core/World.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr int kFrames = 20;  // boot, game and level scenes are all loaded by then

// A file that cannot be opened reads as an empty string, which Replace then reports as missing its
// search text.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The temporary stream closes at the end of the statement, so the whole text is on disk before a
// session reads it.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::trunc) << text; }

// Builds an edit to run later on the copied content. The strings are captured by value because the
// arguments are gone by then. Only the first match in the file changes, so a case's expected JSON
// path has to name that first place.
std::function<void(const fs::path&)> Replace(std::string file, std::string from, std::string to) {
    return [=](const fs::path& root) {
        std::string text = ReadText(root / file);
        const size_t at = text.find(from);
        // Guards the replace below, which throws when given npos. The assertion leaves only this
        // lambda, so the case still runs on with its file unchanged.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        WriteText(root / file, text.replace(at, from.size(), to));
    };
}
// Keeps the first half of the bytes (101 become 50), which leaves the outermost JSON object
// unclosed.
std::function<void(const fs::path&)> Truncate(std::string file) {
    return [=](const fs::path& root) {
        const std::string text = ReadText(root / file);
        WriteText(root / file, text.substr(0, text.size() / 2));
    };
}
// Removing a path that does not exist raises no error here; a mistyped name shows up as a missing
// expected problem.
std::function<void(const fs::path&)> Remove(std::string file) {
    return [=](const fs::path& root) { fs::remove(root / file); };
}

TEST(BrokenContentTest, AFullBootReportsEveryLoadProblemAndExitsNonZero) {
    const std::string level = "levels/S_Level_1.scene.json";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        // 0 lets the frames run and the problems come out at the end; 3 means the boot stopped in
        // Start.
        int startCode;  // what Start returns
        std::string expected;  // a line of the printed problems
    };
    const Case cases[] = {
        {"shipped content", [](const fs::path&) {}, 0, ""},
        {"unknown class", Replace(level, R"("class": "MeshRenderer")", R"("class": "NoSuchRenderer")"), 0,
         level + ": /objects/4/children/0/children/0/children/0/components/0/class: unknown component class 'NoSuchRenderer'"},
        {"unknown field", Replace(level, R"("_mesh")", R"("_meshX")"), 0,
         level + ": /objects/4/children/0/children/0/children/0/components/0/fields/_meshX: unknown field '_meshX' of class "
                 "MeshRenderer"},
        {"dangling reference", Replace(level, R"("ref": 105)", R"("ref": 99999)"), 0,
         level + ": /objects/9/components/2/fields/_resourceGiver: dangling reference"},
        {"bad JSON scene", Truncate(level), 0, level + ": /: malformed JSON"},
        {"missing scene file", Remove(level), 0, "build.json: /scenes/2: scene file not found"},
        {"bad JSON asset", Truncate("resources/Money.json"), 0, "resources/Money.json: /: malformed JSON"},
        {"bad JSON template", Truncate("game/Pools.template.json"), 0, "game/Pools.template.json: /: malformed JSON"},
        {"missing boot scene", Remove("boot/Boot.scene.json"), 3, "boot/Boot.scene.json: /: file not found"},
        {"bad build list", Truncate("build.json"), 3, "build.json: /: malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and copy, so one case's damage never reaches the next or
        // the source content.
        testing_support::TempDataFolder folder("barkeep-broken");
        ASSERT_FALSE(folder.Path().empty());
        const fs::path content = fs::path(folder.Path()) / "content";
        fs::copy(BARKEEP_SOURCE_DIR "/content", content, fs::copy_options::recursive);
        // The damage has to be done before Start, which already reads the boot scene and the build
        // list.
        c.breakIt(content);

        app::Options options;
        options.headless = true;
        options.contentRoot = content.string();
        options.dataDir = folder.Path() + "/data";
        std::ostringstream out, err;
        app::GameSession session(options);
        const int started = session.Start(err);
        EXPECT_EQ(started, c.startCode) << err.str();
        int code = started;
        // Later scenes load while frames run, so their problems can only be collected after
        // stepping.
        if (started == 0) {
            session.World().StepFrames(kFrames, kFrameStep);
            session.Finish(out);
            code = session.ReportContentProblems(err);
        }
        if (c.expected.empty()) {
            EXPECT_EQ(code, 0) << err.str();
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_EQ(code, 3);
            EXPECT_NE(err.str().find("load problem"), std::string::npos) << err.str();
            // The two leading spaces tie the match to the indent of a printed problem.
            EXPECT_NE(err.str().find("  " + c.expected), std::string::npos) << err.str();
        }
    }
}

}  // namespace
