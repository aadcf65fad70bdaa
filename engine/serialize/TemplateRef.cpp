/*
 * Keeps a path and an object id in step: pointing at a template fills both from it, storing a bare
 * path clears the id.
 */
#include "engine/serialize/TemplateRef.h"

#include "engine/serialize/Content.h"

namespace engine {

TemplateRef::TemplateRef(const Template* templ) { Set(templ); }

Template* TemplateRef::Get() const { return dynamic_cast<Template*>(Object::Find(id_)); }

void TemplateRef::Set(const Template* templ) {
    id_ = templ ? templ->Id() : ObjectId{};
    path_ = templ ? templ->Path() : std::string();
}

void TemplateRef::SetPath(std::string path) {
    path_ = std::move(path);
    id_ = {};
}

}  // namespace engine
