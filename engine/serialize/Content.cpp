// The template table of one world and the copies made from it; reading files lives in
// ContentReader.cpp.

#include "engine/serialize/Content.h"

#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TemplateRef.h"

namespace engine {

Content::Content(World& world, AssetDatabase& assets) : world_(world), assets_(assets) {
    // A Content created while another is already the source does not replace it, so references
    // read with only the database at hand keep resolving through the earlier one.
    if (!assets_.TemplateSource()) assets_.SetTemplateSource(this);
}

Content::~Content() {
    // Only the current source unregisters itself: the database is not left pointing at a destroyed
    // Content, and another one's registration survives.
    if (assets_.TemplateSource() == this) assets_.SetTemplateSource(nullptr);
}

Template* Content::FindTemplate(std::string_view path) const {
    auto it = templates_.find(std::string(path));
    // A failed load keeps its entry in the table, so it has to be hidden here. This lookup does
    // not load anything.
    return it == templates_.end() || it->second->failed_ ? nullptr : it->second.get();
}

SceneObject* Instantiate(const Template& templ, Transform* parent, const Placement& placement) {
    SceneObject* root = templ.Root();
    if (!root) {
        Log::Error("Instantiate: template '" + templ.Path() + "' has no objects (it did not load)");
        return nullptr;
    }
    return Instantiate(*root, parent, placement);
}

SceneObject* Instantiate(const TemplateRef& templ, Transform* parent, const Placement& placement) {
    Template* t = templ.Get();
    if (!t) {
        Log::Error("Instantiate: the template reference '" + templ.Path() + "' is not loaded");
        return nullptr;
    }
    // The overloads go from reference to template to root object, and the SceneObject overload
    // makes the copy.
    return Instantiate(*t, parent, placement);
}

SceneObject* Instantiate(const Template& templ, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    return Instantiate(templ, parent, Placement{position, rotation});
}

}  // namespace engine
