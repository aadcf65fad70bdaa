#pragma once
// Bounces a target up and down forever while enabled: its local position is reset to zero,
// then its local y goes to _bounceDistance and back over _duration each way.

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"

namespace barkeep {

class BouncingAnimation : public engine::Component {
public:
    void OnEnable() override;

    void Configure(engine::Transform* target, float distance, float duration);

private:
    friend struct AnimationsFields;
    void Bounce();

    engine::TransformRef _targetTransform;
    float _bounceDistance = 1.0f;
    float _duration = 1.0f;
};

}  // namespace barkeep
