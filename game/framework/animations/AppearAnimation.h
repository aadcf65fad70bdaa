#pragma once
// Grows the object from zero to its scale whenever it is enabled (after _delayOnScaleUp), then
// punches the scale once; both ignore the game's time scale. Disabling stops the tweens and puts
// the scale back.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/math/Ease.h"

namespace barkeep {

class AppearAnimation : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    const glm::vec3& DefaultScale() const { return _defaultScale; }

private:
    friend struct AnimationsFields;
    float _delayOnScaleUp = 0.0f;
    float _scaleUpTime = 0.2f;
    engine::Ease _scaleUpEase = engine::Ease::Linear;
    float _punchScaleValueMultiplier = 0.2f;
    float _punchTime = 0.2f;
    engine::Ease _punchEase = engine::Ease::Linear;
    glm::vec3 _defaultScale{1.0f};
    bool _captured = false;
};

}  // namespace barkeep
