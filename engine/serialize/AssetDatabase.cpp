// The asset table; reading asset files (and the pending list's construction) lives in
// ContentReader.cpp.

#include "engine/serialize/AssetDatabase.h"

namespace engine {

AssetDatabase& AssetDatabase::Default() {
    static AssetDatabase database;
    return database;
}

// Root "content/" and path "/scenes/a.json" give "content/scenes/a.json". With an empty root the
// path comes back unchanged, leading slash included.
std::string AssetDatabase::FullPath(std::string_view contentPath) const {
    if (root_.empty()) return std::string(contentPath);
    std::string out = root_;
    if (out.back() != '/') out += '/';
    while (!contentPath.empty() && contentPath.front() == '/') contentPath.remove_prefix(1);
    out += contentPath;
    return out;
}

// Null means either that the path was never loaded or that its load failed, since failures keep a
// null entry.
Asset* AssetDatabase::Find(std::string_view path) const {
    auto it = assets_.find(std::string(path));
    return it == assets_.end() ? nullptr : it->second.get();
}

// Skips the null entries of failed loads.
size_t AssetDatabase::LoadedCount() const {
    size_t n = 0;
    for (auto& [path, asset] : assets_)
        if (asset) ++n;
    return n;
}

}  // namespace engine
