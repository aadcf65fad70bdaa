#pragma once
// The sway of a carried stack. Moving at more than half intensity builds sway up (collected
// force in [0, 1]), slower movement lets it fall. When the carrier stops, the remaining force
// lifts the shift joint to that local height and is cleared; from then on the sway follows the
// joint's height plus _shiftPositionCorrection, so it settles at the joint's rest height plus
// the correction as the joint (by its own motion in the scene) returns.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "game/framework/stacks/MoveIntensitySource.h"
#include "game/framework/stacks/ObjectStackInterfaces.h"

namespace barkeep {

class ObjectStackShiftSource : public engine::Component, public IObjectStackShiftSource {
public:
    // heightCurve(height / maxHeight) * multiplier * current sway factor.
    float GetShiftAmount(float height) const override;
    void OnStart() override;
    void OnUpdate() override;

    bool IsMoving() const { return MoveIntensity() > 0.0f; }
    float MoveIntensity() const;
    float ShiftMultiplier() const { return _shiftMultiplier; }
    float CollectedForce() const { return _collectedForce; }

    void SetSources(MoveIntensitySource* intensity, engine::Transform* joint) {
        _shiftIntensitySource = intensity;
        _shiftJoint = joint;
    }

private:
    friend struct ObjectStackShiftSourceFields;
    engine::Handle<MoveIntensitySource> _shiftIntensitySource;
    engine::TransformRef _shiftJoint;
    float _maxHeight = 40.0f;
    float _multiplier = 3.0f;
    float _shiftSpeed = 1.0f;
    float _shiftPositionCorrection = 0.1f;
    engine::AnimationCurve _heightCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float _collectedForce = 0.0f;
    float _shiftMultiplier = 0.0f;
};

}  // namespace barkeep
