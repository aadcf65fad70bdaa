#pragma once
// The fly-in of reward icons. While enabled it listens to RewardEventsChannel: for a reward of a
// kind that has a registered icon point, a burst of the kind's icons pops up around the claim
// position (one every _spawnInterval seconds, each scaling up from nothing), then the icons fly
// to the point _startMoveInterval seconds apart; each arriving icon goes back to its pool and
// restarts the point's punch. A kind with no registered point shows nothing.
//
// The icon points are a process-wide registry, one per kind: wallet displays and plain icon
// points register while they are enabled, the last one registered wins, and a point leaves only
// when the one registered for its kind is that same rectangle.

#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/rewards/ResourceRewardEventData.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

class UI_ResourceRewardReceiveAnimation : public engine::Component {
public:
    // A registered fly-in target and its punch, made paused on first use and reused.
    struct RectTransformAndTween {
        engine::Handle<engine::ui::RectTransform> RectTransform;
        engine::tween::Tween Tween;
    };

    // Replaces any earlier point of the kind (its punch is killed without completing).
    static void RegisterResourceIconPoint(barkeep::Resource* resource, engine::ui::RectTransform* rectTransform);
    // Only when the kind's point is this rectangle: kills its punch without completing and removes it.
    static void UnregisterResourceIconPoint(barkeep::Resource* resource, engine::ui::RectTransform* rectTransform);
    // The kind's registered point, or nullptr.
    static const RectTransformAndTween* FindResourceIconPoint(barkeep::Resource* resource);

    // Icons a reward of `amount` shows: the curve's value rounded to the nearest integer, halves
    // to the even neighbour; never below 0.
    int IconCount(int amount) const;

    void OnEnable() override;
    void OnDisable() override;

    // For animations set up in code (tests, tools); content sets these through the registry.
    void SetCanvas(engine::ui::Canvas* canvas) { _canvas = canvas; }
    void SetIconCountCurve(engine::AnimationCurve curve) { _iconCountByResourceAmountCurve = std::move(curve); }
    void SetIntervals(float spawnInterval, float startMoveInterval) {
        _spawnInterval = spawnInterval;
        _startMoveInterval = startMoveInterval;
    }
    void SetSpawnRandomizationRadius(float radius) { _spawnRandomizationRadius = radius; }
    void SetTweens(const ObjectScaleTweenSettings& scaleUp, const ObjectPunchScaleTweenSettings& punch,
                   const ObjectMoveTweenSettings& move) {
        _iconScaleUpTweenSettings = scaleUp;
        _goPointPunchTweenSettings = punch;
        _iconMoveTweenSettings = move;
    }

private:
    friend struct UI_ResourceRewardReceiveAnimationFields;
    using Holders = std::unordered_map<engine::Handle<barkeep::Resource>, RectTransformAndTween>;
    static Holders& ResourceGoPointHolders();

    void OnResourceRewardReceived(const ResourceRewardEventData& eventData);
    engine::Routine RewardRoutine(engine::Handle<barkeep::Resource> resource, int amount, glm::vec3 position,
                                  engine::Handle<engine::ui::RectTransform> target);
    float CanvasScaleFactor() const;

    engine::Handle<engine::ui::Canvas> _canvas;  // none: the canvas above this object
    float _spawnRandomizationRadius = 50.0f;
    float _spawnInterval = 0.05f;
    float _startMoveInterval = 0.05f;
    engine::AnimationCurve _iconCountByResourceAmountCurve;
    ObjectScaleTweenSettings _iconScaleUpTweenSettings;
    ObjectPunchScaleTweenSettings _goPointPunchTweenSettings;
    ObjectMoveTweenSettings _iconMoveTweenSettings;

    engine::EventToken _rewardToken;
    bool _subscribed = false;
};

}  // namespace barkeep
