#pragma once
// Companions of the quest display: the scale-in/out of its panel, the hint that appears when a
// quest waits to be claimed, the automatic claimer, the completion particles, and a component
// that places the reward origin elsewhere.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"
#include "game/framework/ui/progression/UI_QuestDisplay.h"

namespace barkeep {

// Plays `_playableId` at `_playablePoint`'s position.
class UI_QuestCompletionParticles : public engine::Component {
public:
    void Play();

private:
    friend struct UI_QuestDisplayCompanionsFields;
    std::string _playableId;
    engine::Handle<engine::SceneObject> _playablePoint;
};

// Shows the display's parent scaling up on Shown; scales it down and hides it on Hidden.
class UI_QuestDisplayAnimator : public engine::Component {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct UI_QuestDisplayCompanionsFields;
    void OnShown();
    void OnHidden();
    engine::Handle<engine::SceneObject> _questParentObject;
    engine::Handle<engine::SceneObject> _animatedTransform;
    engine::Handle<UI_QuestDisplay> _questDisplay;
    ObjectScaleTweenSettings _scaleUpSettings;
    ObjectScaleTweenSettings _scaleDownSettings;
    engine::tween::Tween _tween;
    engine::EventToken _shownToken, _hiddenToken;
};

// Claims `_delay` seconds after the display became claimable; plays the particles per claim.
class UI_QuestDisplay_AutoClaimer : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Configure(UI_QuestDisplay* display, float delay) {
        _questDisplay = display;
        _delay = delay;
    }

private:
    friend struct UI_QuestDisplayCompanionsFields;
    engine::Handle<UI_QuestDisplay> _questDisplay;
    engine::Handle<UI_QuestCompletionParticles> _completionParticles;
    float _delay = 0.5f;
    float _timer = -1.0f;
    engine::EventToken _claimableToken, _claimedToken;
};

// The hint shown while a quest waits to be claimed: at once for the chain's first quest, after
// `_hintShowDelay` for every later one.
class UI_QuestHintDisplay : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend struct UI_QuestDisplayCompanionsFields;
    void Hide();
    float _hintShowDelay = 3.0f;
    engine::Handle<engine::SceneObject> _hintObject;
    engine::Handle<UI_QuestDisplay> _questDisplay;
    float _hintShowTimer = 0.0f;
    bool _waiting = false;
    engine::EventToken _shownToken, _hiddenToken, _claimableToken;
};

// Writes its own position as the origin of quest rewards, every frame.
class QuestRewardPositionSetter : public engine::Component {
public:
    void OnLateUpdate() override;
};

}  // namespace barkeep
