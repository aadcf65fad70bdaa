/*
 * Implements the parts of a scene object that need the world or the log. Activation is passed on
 * to the world, layers are range-checked here, and an added component is stored in this object
 * before the world is told of it.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/StructureVersion.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name, int sceneSlot)
    : world_(&world), name_(std::move(name)), transform_(*this), sceneSlot_(sceneSlot) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) { world_->SetActiveInternal(*this, active); }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(layer_), this);
        return;
    }
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.Children()) child->Owner().SetLayerRecursively(layer);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, PhaseMask phases) {
    // Taken before the move; the component itself stays at the same address when its unique_ptr
    // changes hands.
    Component& ref = *component;
    AttachComponent(std::move(component), phases);
    return ref;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, PhaseMask phases) {
    Component& c = *component;
    // Owner and phases are set first, so the world receives a component that already knows its
    // object.
    c.object_ = this;
    c.phases_ = phases;
    components_.push_back(std::move(component));
    NoteStructureChange();
    world_->AttachComponent(*this, c);
}

}  // namespace engine
