#pragma once
// Steer a controller towards a moving transform. Providing is a routine that calls Provide()
// and then waits, by _updateMode: the next frame, the next physics step, or _updateInterval
// seconds; the wait follows a changed mode or interval from its next round. With _playOnStart
// providing starts on the first frame. Without a transform to follow, Provide does nothing.
//
// Both versions aim at the transform, then set the intensity from _speedByRemainingDistance of
// the distance still to go (0 when the curve gives 0.05 or less).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"

namespace barkeep {

class CharacterControllerDestinationBase;
class CharacterControllerDirection;

class FollowTargetProviderBase : public engine::Component {
public:
    enum class TargetUpdateMode : int { EveryFrame = 0, EveryPhysicsStep = 1, PerInterval = 2 };

    void OnStart() override;

    virtual void Provide() = 0;
    engine::Transform* FollowTransform() const { return _followTransform.Get(); }
    void SetFollowTransform(engine::Transform* transform) { _followTransform = transform; }
    TargetUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(TargetUpdateMode mode) { _updateMode = mode; }
    float UpdateInterval() const { return _updateInterval; }
    void SetUpdateInterval(float seconds) { _updateInterval = seconds; }
    virtual void StartProviding();
    virtual void StopProviding();
    bool IsProviding() const;

protected:
    friend struct MovementFields;
    engine::Routine ProvideLoop();

    engine::TransformRef _followTransform;
    TargetUpdateMode _updateMode = TargetUpdateMode::EveryFrame;
    float _updateInterval = 0.1f;
    bool _playOnStart = false;
    engine::RoutineHandle _routine;
};

// The intensity for a curve value: 0 at 0.05 or below, the value itself above.
float FollowIntensity(float curveValue);

class FollowTargetDestinationProvider : public FollowTargetProviderBase {
public:
    void Provide() override;
    void Configure(CharacterControllerDestinationBase* controller, const engine::AnimationCurve& speedByRemainingDistance);

private:
    friend struct MovementFields;
    engine::Handle<CharacterControllerDestinationBase> _controller;
    engine::AnimationCurve _speedByRemainingDistance;
};

class FollowTargetDirectionProvider : public FollowTargetProviderBase {
public:
    void Provide() override;
    void Configure(CharacterControllerDirection* controller, const engine::AnimationCurve& speedByRemainingDistance,
                   float stoppingDistance);

private:
    friend struct MovementFields;
    engine::Handle<CharacterControllerDirection> _controller;
    engine::AnimationCurve _speedByRemainingDistance;
    float _stoppingDistance = 0.0f;
};

}  // namespace barkeep
