/*
 * Turns the build list's JSON into an ordered list of scenes and answers lookups by index or name.
 * Load reads the file and passes the text to FromText, which checks the document's shape and sends
 * each string to Add. Every element of the scenes array yields exactly one entry, usable or not,
 * so its array position is its build index. Problems collect in issues_ and nothing is thrown here
 * for a bad entry.
 */
#include "engine/scene/BuildList.h"

#include <nlohmann/json.hpp>

#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/ContentLimits.h"

namespace engine {

namespace {
// Lives as long as the program, so NameAt and PathAt can return a reference to it for a bad index.
const std::string kEmpty;
}

BuildList::BuildList(std::vector<std::string> scenePaths) {
    for (std::string& path : scenePaths) Add(std::move(path), "build list");
}

std::string BuildList::SceneNameFromPath(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, or takes the whole file name when there is none. Both "levels/" and
    // "levels/.json" give an empty name, which Add refuses.
    return std::string(file.substr(0, file.find('.')));
}

void BuildList::Add(std::string path, std::string_view label) {
    // The size before the push is the index this entry will get, so the reported JSON path matches
    // the element in the file.
    const std::string where = "/scenes/" + std::to_string(entries_.size());
    std::string name = SceneNameFromPath(path);
    if (name.empty()) {
        issues_.Add(std::string(label), where, "scene '" + path + "' has no file name; it cannot be loaded");
        entries_.push_back({});
        return;
    }
    if (!StaysInsideFolder(path)) {
        issues_.Add(std::string(label), where, "scene '" + path + "' leaves the content folder; it cannot be loaded");
        entries_.push_back({});
        return;
    }
    // A duplicate is still added and can be reached by its index.
    if (IndexByName(name) >= 0) {
        issues_.Add(std::string(label), where,
                    "scene '" + path + "' has the same name as an earlier scene; lookups by name find the earlier one");
    }
    entries_.push_back({std::move(path), std::move(name)});
}

BuildList BuildList::Load(const AssetDatabase& assets, std::string_view contentPath) {
    const std::string full = assets.FullPath(contentPath);
    std::string text, reason;
    if (!ReadContentFile(full, text, reason)) {
        BuildList list;
        list.issues_.Add(std::string(contentPath), "", "build list: " + reason + "; no scene can be loaded", true);
        return list;
    }
    return FromText(text, contentPath);
}

BuildList BuildList::FromText(std::string_view text, std::string_view label) {
    BuildList list;
    const std::string file(label);
    nlohmann::json doc;
    JsonProblem problem;
    if (!ParseContentJson(text, doc, problem)) {
        list.issues_.Add(file, problem.path, problem.reason + " (in the build list)", true);
        return list;
    }
    // The order matters: contains guards the lookup, since operator[] on a non-const object would
    // insert a missing key.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        list.issues_.Add(file, "", R"(expected {"scenes": [...]} in the build list)", true);
        return list;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // An unknown key is only reported; the scenes are still read.
        if (it.key() != "scenes") list.issues_.Add(file, "/" + it.key(), "unknown key '" + it.key() + "' in the build list");
    }
    const nlohmann::json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) {
            list.issues_.Add(file, "/scenes/" + std::to_string(i), "expected a scene path string");
            list.entries_.push_back({});
            continue;
        }
        list.Add(scenes[i].get<std::string>(), label);
    }
    return list;
}

int BuildList::IndexByName(std::string_view name) const {
    // Unusable entries have empty names, so without this check an empty query would find one of
    // them.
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
