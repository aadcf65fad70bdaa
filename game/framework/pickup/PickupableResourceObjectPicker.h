#pragma once
// Picks up loose resource objects lying near its object: every physics step, each pickupable
// object whose collider lies within _detectionRadius (on _resourcesLayer) is made not
// pickupable (so it is picked once), jumps to _resourcePickPoint and, when it lands, adds its
// value to its kind's wallet amount and goes back to its pool.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/TransformRef.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace engine {
class Collider;
}

namespace barkeep {

class ResourceObject;

class PickupableResourceObjectPicker : public engine::Component {
public:
    static constexpr size_t kOverlapBufferSize = 256;

    void OnPhysicsStep() override;
    void Pick(ResourceObject& object);

    // For pickers set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::Transform* pickPoint, engine::LayerMask resourcesLayer, float detectionRadius,
                   const ObjectJumpTweenSettings& jump) {
        _resourcePickPoint = pickPoint;
        _resourcesLayer = resourcesLayer;
        _detectionRadius = detectionRadius;
        _jumpSettings = jump;
    }

private:
    friend struct PickupableResourceObjectPickerFields;

    ObjectJumpTweenSettings _jumpSettings;
    engine::TransformRef _resourcePickPoint;
    engine::LayerMask _resourcesLayer{~0u};
    float _detectionRadius = 1.0f;

    std::array<engine::Collider*, kOverlapBufferSize> _overlaps{};
    bool _warnedNoPhysics = false;
};

}  // namespace barkeep
