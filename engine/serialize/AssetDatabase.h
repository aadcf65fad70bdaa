#pragma once
// Data assets loaded from JSON files under a content root ({"$class": ..., "fields": {...}}).
// Each file is loaded once; later loads return the same object, owned by the database for its
// whole life. Assets may reference each other by path, cycles included: every asset reached is
// created first, then all are filled, then OnLoaded runs on each in load order.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/LoadReport.h"

namespace engine {

class Content;

class AssetDatabase {
public:
    // Content root defaults to "content" (relative to the working folder).
    AssetDatabase();
    explicit AssetDatabase(std::string contentRoot);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The process-wide database the game uses.
    static AssetDatabase& Default();

    const std::string& ContentRoot() const { return root_; }
    void SetContentRoot(std::string root) { root_ = std::move(root); }
    // Root + "/" + content path.
    std::string FullPath(std::string_view contentPath) const;

    // Loads (once) the asset at a content path; nullptr when it cannot be loaded. Problems go to
    // the log, to `report` when given, and to Report().
    Asset* LoadAsset(std::string_view path, LoadReport* report = nullptr);
    template <class T>
    T* Load(std::string_view path, LoadReport* report = nullptr) {
        Asset* asset = LoadAsset(path, report);
        T* typed = dynamic_cast<T*>(asset);
        if (asset && !typed) Log::Error(std::string(path) + ": the asset is a " + FullName(*asset) + ", not the requested type");
        return typed;
    }
    // An asset already loaded, or nullptr.
    Asset* Find(std::string_view path) const;
    size_t LoadedCount() const;
    // Every issue seen by this database.
    const LoadReport& Report() const { return report_; }

    // The content that resolves template references in asset fields (set by Content).
    Content* TemplateSource() const { return templates_; }
    void SetTemplateSource(Content* content) { templates_ = content; }

private:
    struct Pending;
    std::string root_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;  // null = failed to load
    std::vector<std::unique_ptr<Pending>> pending_;
    int loadDepth_ = 0;
    LoadReport report_;
    Content* templates_ = nullptr;

    friend struct AssetLoading;
};

}  // namespace engine
