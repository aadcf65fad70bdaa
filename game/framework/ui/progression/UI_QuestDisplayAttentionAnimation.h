#pragma once
// Draws the eye to a quest that waits to be claimed: once the display turns claimable, after
// `_delay` seconds, the animated panel slides vertically to the height of `_targetPoint` over
// `_moveDuration`. The next quest shown puts it back where it rests; a hidden display stops the
// slide where it is. A claim plays the completion particles (when set) at the panel's height.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace barkeep {

class UI_QuestDisplay;
class UI_QuestCompletionParticles;

class UI_QuestDisplayAttentionAnimation : public engine::Component {
public:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For animations set up in code (tests, tools); content sets these through the registry.
    void Configure(UI_QuestDisplay* display, engine::SceneObject* animated, engine::SceneObject* targetPoint,
                   float delay, float moveDuration) {
        _questDisplay = display;
        _animatedTransform = animated;
        _targetPoint = targetPoint;
        _delay = delay;
        _moveDuration = moveDuration;
    }
    void SetCompletionParticles(UI_QuestCompletionParticles* particles) { _completionParticles = particles; }

private:
    friend struct UI_QuestDisplayAttentionAnimationFields;
    void Subscribe();
    void Unsubscribe();
    void PlayTween();
    void ResetTween();
    void SetProgress(float progress);
    void PlayParticles();
    float AnimatedHeight() const;

    engine::Handle<UI_QuestDisplay> _questDisplay;
    engine::Handle<UI_QuestCompletionParticles> _completionParticles;
    engine::Handle<engine::SceneObject> _animatedTransform;
    engine::Handle<engine::SceneObject> _targetPoint;
    float _delay = 0.5f;
    float _moveDuration = 0.4f;
    engine::EaseSpec _moveEase{engine::Ease::OutBack};
    engine::tween::Tween _completeTween;

    bool _started = false;
    // Where the panel rests: its anchored position (UI elements) or local position.
    glm::vec3 _restPosition{0.0f};
    bool _moved = false;  // slid away from _restPosition since the last reset
    float _fromY = 0.0f;
    float _toY = 0.0f;
    float _progress = 0.0f;
    engine::EventToken _claimableToken, _hiddenToken, _shownToken, _claimedToken;
};

}  // namespace barkeep
