#pragma once
// Scenes and templates of one world. A scene file builds its objects in a scene slot; a template
// file is parsed once into a live object tree kept in kTemplateScene (the world never runs it),
// which Instantiate copies. Game code may change a template's objects; copies follow.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/LoadReport.h"

namespace engine {

class Template final : public Object {
public:
    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    std::string LogName() const override { return name_; }
    // The template's root object (in kTemplateScene), or nullptr if the file did not load.
    SceneObject* Root() const { return root_.Get(); }

private:
    friend class Content;
    friend struct ContentReading;
    std::string name_;
    std::string path_;
    Handle<SceneObject> root_;
    bool failed_ = false;
};

struct SceneLoadOptions {
    // Run creation and enable handlers once the file is built (the content checker turns this
    // off so no game code runs).
    bool runCreation = true;
};

class Content {
public:
    Content(World& world, AssetDatabase& assets);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    World& GetWorld() const { return world_; }
    AssetDatabase& Assets() const { return assets_; }

    // Builds a scene file into `sceneSlot`: every object, component, field and reference first,
    // then one creation batch over the roots.
    LoadReport LoadScene(std::string_view path, int sceneSlot, SceneLoadOptions options = {});
    // Same from text; `fileLabel` names the source in messages.
    LoadReport LoadSceneText(std::string_view text, std::string_view fileLabel, int sceneSlot,
                             SceneLoadOptions options = {});

    // Loads (once) a template; nullptr when the file cannot be loaded.
    Template* LoadTemplate(std::string_view path, LoadReport* report = nullptr);
    Template* FindTemplate(std::string_view path) const;
    const LoadReport& Report() const { return report_; }

private:
    friend struct ContentReading;
    World& world_;
    AssetDatabase& assets_;
    std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
    LoadReport report_;
};

}  // namespace engine
