#pragma once
// The bouncing arrow over a world target, with an optional text. SetTarget moves this object to
// the target, places the arrow at the offset and starts an endless back-and-forth of the arrow
// to offset + `_animationOffset`; the text shows only when not empty. While following, the
// object keeps moving with the target. ClearTarget hides arrow and text.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/framework/attention/AttentionPointerSettings.h"

namespace barkeep {

class WorldSpaceAttentionPointerBase : public engine::Component {
public:
    virtual void SetTarget(const AttentionPointerSettings& settings) = 0;
    virtual void ClearTarget() = 0;
};

class WorldSpaceAttentionPointer : public WorldSpaceAttentionPointerBase {
public:
    void SetTarget(const AttentionPointerSettings& settings) override;
    void ClearTarget() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    bool HasTarget() const { return static_cast<bool>(_targetTransform); }

    // For pointers set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::SceneObject* arrow, engine::ui::Text* text) {
        _animatedPointerTransform = arrow;
        _attentionText = text;
    }

private:
    friend struct WorldSpaceAttentionPointerFields;

    engine::Handle<engine::SceneObject> _animatedPointerTransform;
    glm::vec3 _animationOffset{0.0f, 1.0f, 0.0f};
    float _animationDuration = 0.5f;
    engine::EaseSpec _animationEase{engine::Ease::InOutSine};
    engine::Handle<engine::ui::Text> _attentionText;
    engine::TransformRef _targetTransform;
    bool _followTarget = false;
    engine::tween::Tween _bounce;
};

}  // namespace barkeep
