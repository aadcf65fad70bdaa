#pragma once
// The build list: the scenes the game can load, in order, read from a content file
//   {"scenes": ["boot/Boot.scene.json", "game/Game.scene.json", "levels/S_Level_1.scene.json"]}
// Index 0 is the boot scene, 1 the first game scene. A scene's name is its file name up to
// the first dot ("levels/S_Level_1.scene.json" -> "S_Level_1").

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/LoadReport.h"

namespace engine {

class AssetDatabase;

class BuildList {
public:
    // The build list's content path under the content root.
    static constexpr std::string_view kDefaultPath = "build.json";

    struct Entry {
        std::string path;  // content path of the scene file; empty for an unusable entry
        std::string name;
    };

    BuildList() = default;
    explicit BuildList(std::vector<std::string> scenePaths);

    // Reads the list from a content file. Problems are logged and kept in Issues(); a missing
    // or malformed file gives an empty list, a bad entry (not a string, no file name, a path
    // leaving the content folder) keeps its place (so later indices do not move) but cannot be
    // loaded.
    static BuildList Load(const AssetDatabase& assets, std::string_view contentPath = kDefaultPath);
    // Same from text; `label` names the source in messages.
    static BuildList FromText(std::string_view text, std::string_view label);

    // "levels/S_Level_1.scene.json" -> "S_Level_1".
    static std::string SceneNameFromPath(std::string_view path);

    // Build index of the scene with this name, or -1 when it is not in the build.
    int IndexByName(std::string_view name) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    // True when the index is in range and its entry can be loaded.
    bool Contains(int index) const { return !PathAt(index).empty(); }
    // Name and path at an index; empty when out of range.
    const std::string& NameAt(int index) const;
    const std::string& PathAt(int index) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    // What was wrong with the list, each with its file and JSON path.
    const LoadReport& Issues() const { return issues_; }

private:
    void Add(std::string path, std::string_view label);
    std::vector<Entry> entries_;
    LoadReport issues_;
};

}  // namespace engine
