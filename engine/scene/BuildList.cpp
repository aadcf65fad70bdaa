#include "engine/scene/BuildList.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/File.h"
#include "engine/serialize/AssetDatabase.h"

namespace engine {

namespace {
const std::string kEmpty;
}

BuildList::BuildList(std::vector<std::string> scenePaths) {
    for (std::string& path : scenePaths) Add(std::move(path), "build list");
}

std::string BuildList::SceneNameFromPath(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(file.substr(0, file.find('.')));
}

void BuildList::Add(std::string path, std::string_view label) {
    std::string name = SceneNameFromPath(path);
    if (name.empty()) {
        Log::Error(std::string(label) + ": scene " + std::to_string(entries_.size()) + " ('" + path +
                   "') has no file name; it cannot be loaded");
        entries_.push_back({});
        return;
    }
    if (IndexByName(name) >= 0) {
        Log::Error(std::string(label) + ": scene " + std::to_string(entries_.size()) + " ('" + path +
                   "') has the same name as an earlier scene; lookups by name find the earlier one");
    }
    entries_.push_back({std::move(path), std::move(name)});
}

BuildList BuildList::Load(const AssetDatabase& assets, std::string_view contentPath) {
    const std::string full = assets.FullPath(contentPath);
    std::string text;
    if (!platform::File::Exists(full)) {
        Log::Error(std::string(contentPath) + ": build list not found (" + full + "); no scene can be loaded");
        return {};
    }
    if (!platform::File::ReadAllText(full, text)) {
        Log::Error(std::string(contentPath) + ": build list could not be read (" + full + ")");
        return {};
    }
    return FromText(text, contentPath);
}

BuildList BuildList::FromText(std::string_view text, std::string_view label) {
    BuildList list;
    const std::string file(label);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        Log::Error(file + ": malformed JSON in the build list: " + e.what());
        return list;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error(file + R"(: expected {"scenes": [...]} in the build list)");
        return list;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "scenes") Log::Error(file + ": unknown key '" + it.key() + "' in the build list");
    }
    const nlohmann::json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) {
            Log::Error(file + ": /scenes/" + std::to_string(i) + ": expected a scene path string");
            list.entries_.push_back({});
            continue;
        }
        list.Add(scenes[i].get<std::string>(), label);
    }
    return list;
}

int BuildList::IndexByName(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& BuildList::NameAt(int index) const {
    return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].name : kEmpty;
}

const std::string& BuildList::PathAt(int index) const {
    return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].path : kEmpty;
}

}  // namespace engine
