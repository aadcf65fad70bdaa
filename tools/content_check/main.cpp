// content_check [content-root]: loads every content file with the registered classes (without
// running any game code) and prints each problem as "<file>: <json path>: <reason>".
//   *.scene.json     scenes, loaded into a scratch scene slot and unloaded again
//   *.template.json  templates
//   other *.json     data assets
// Exit code: 0 when every file is clean, 1 when any problem was found, 2 for a bad root.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The build list: it must read cleanly and every scene it names must be a scene file that exists.
void CheckBuildList(const engine::AssetDatabase& assets, const std::string& file, engine::LoadReport& report) {
    auto sink = std::make_shared<engine::MemoryLogSink>();
    engine::Log::AddSink(sink);
    engine::BuildList list = engine::BuildList::Load(assets, file);
    engine::Log::RemoveSink(sink);
    for (const engine::LogRecord& r : sink->Records())
        if (r.level == engine::LogLevel::Error) report.Add(file, "/", r.text);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& scene = list.PathAt(i);
        const std::string where = "/scenes/" + std::to_string(i);
        if (scene.empty()) continue;  // already reported by the list itself
        if (!EndsWith(scene, ".scene.json")) report.Add(file, where, "'" + scene + "' is not a .scene.json file");
        else if (!std::filesystem::is_regular_file(assets.FullPath(scene)))
            report.Add(file, where, "'" + scene + "' does not exist");
    }
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string root = argc > 1 ? argv[1] : "content";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "content_check: '%s' is not a folder\n", root.c_str());
        return 2;
    }
    // Problems are printed below, one line each; keep the log's own copies off stderr.
    engine::Log::Stderr().SetMinimum(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));

    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::sort(files.begin(), files.end());

    engine::World world;
    engine::AssetDatabase assets(root);
    engine::Content content(world, assets);
    engine::LoadReport report;
    int scenes = 0, templates = 0, assetFiles = 0;
    const int scratchSlot = 1000;
    for (const std::string& file : files) {
        if (file == engine::BuildList::kDefaultPath) {
            CheckBuildList(assets, file, report);
        } else if (EndsWith(file, ".scene.json")) {
            ++scenes;
            report.Append(content.LoadScene(file, scratchSlot, {.runCreation = false}));
            world.UnloadSceneSlot(scratchSlot);
        } else if (EndsWith(file, ".template.json")) {
            ++templates;
            content.LoadTemplate(file, &report);
        } else {
            ++assetFiles;
            assets.LoadAsset(file, &report);
        }
    }

    for (const engine::LoadIssue& issue : report.Issues()) std::printf("%s\n", issue.Text().c_str());
    std::printf("content_check: %zu files (%d assets, %d templates, %d scenes), %zu problems\n", files.size(),
                assetFiles, templates, scenes, report.Issues().size());
    return report.Ok() ? 0 : 1;
}
