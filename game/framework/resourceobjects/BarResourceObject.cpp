/*
 * Builds a glass's looks as child objects of one resource object and switches between them by
 * activating one at a time. Initialization fills the slots, indexed by state number, but does not
 * choose a look; SetState does that. Lookups go through a bounds-checked accessor that gives null
 * for a state without a look.
 */
#include "game/framework/resourceobjects/BarResourceObject.h"

#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/BarResource.h"

namespace barkeep {

namespace {
// Any is left out, so its slot is never filled.
constexpr ResourceState kLooks[] = {ResourceState::Empty, ResourceState::Full, ResourceState::Dirty};
}

void BarResourceObject::InitializeWithKey(barkeep::Resource* key) {
    _resource = key;
    SetPickupable(false);
    // Emptied first, so the early return below leaves no look from a former kind in reach.
    _visuals = {};
    BarResource* bar = BarExtensions::ToBar(key);
    if (!bar) {
        engine::Log::Error("BarResourceObject: the kind " + (key ? key->Name() : std::string("(none)")) +
                               " is not a bar resource; the glass has no looks",
                           this);
        return;
    }
    for (ResourceState state : kLooks) {
        const engine::TemplateRef* prefab = bar->GetPrefab(state);
        if (!prefab || !*prefab) continue;  // no look for that state
        if (engine::SceneObject* look = engine::Instantiate(*prefab, &GetTransform()))
            _visuals[static_cast<size_t>(BarExtensions::ToInt(state))] = *look;
    }
}

void BarResourceObject::SetState(ResourceState state) {
    _state = state;
    for (ResourceState look : kLooks) {
        if (engine::SceneObject* visual = Visual(look)) visual->SetActive(look == state);
    }
}

void BarResourceObject::AppearArrowOnDirtyResource(bool appear) {
    engine::SceneObject* dirty = Visual(ResourceState::Dirty);
    // The arrow is child 1, so at least two children are needed before it can be fetched.
    if (!dirty || dirty->GetTransform().ChildCount() < 2) {
        VaskelLogger::LogError("Visual dont have child object as Arrow", this);
        return;
    }
    dirty->GetTransform().Child(1)->Owner().SetActive(appear);
}

engine::SceneObject* BarResourceObject::Visual(ResourceState state) const {
    const int i = BarExtensions::ToInt(state);
    // Guards the array against state numbers outside 0 to 3.
    if (i < 0 || i >= static_cast<int>(_visuals.size())) return nullptr;
    return _visuals[static_cast<size_t>(i)].Get();
}

}  // namespace barkeep
