#pragma once
// A glass: one pooled object with three looks (empty, full, dirty) built once when its pool
// creates it and switched by SetState, so the glass changes as it goes from machine to table
// to dishwasher without being replaced.

#include <array>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/resourceobjects/BarExtensions.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/resources/ResourceState.h"

namespace barkeep {

class BarResourceObject : public ResourceObject {
public:
    // Builds the three looks from the kind (a BarResource) instead of the kind's own template.
    void InitializeWithKey(barkeep::Resource* key) override;

    ResourceState State() const { return _state; }
    // Shows the look of the state and hides the others; Any shows none.
    void SetState(ResourceState state);
    // Shows or hides the arrow marker, the second child of the dirty look.
    void AppearArrowOnDirtyResource(bool appear);

    engine::SceneObject* Visual(ResourceState state) const;

private:
    std::array<engine::Handle<engine::SceneObject>, BarExtensions::ResourceStateCount> _visuals{};
    ResourceState _state = ResourceState::Empty;
};

}  // namespace barkeep
