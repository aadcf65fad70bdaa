/*
 * Turns the carrier's movement into a lean amount per height. Each update reads the intensity
 * source, gathers force while it moves, and hands that force to the shift joint once it stops. The
 * result is kept in _shiftMultiplier, which GetShiftAmount scales by the height curve, so callers
 * see the value of the last update.
 */
#include "game/framework/stacks/ObjectStackShiftSource.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

float ObjectStackShiftSource::GetShiftAmount(float height) const {
    // A height of 20 with the default _maxHeight of 40 samples the curve at 0.5; a zero maximum
    // samples it at 0 instead of dividing.
    const float relative = _maxHeight != 0.0f ? height / _maxHeight : 0.0f;
    return _heightCurve.Evaluate(relative) * _multiplier * _shiftMultiplier;
}

float ObjectStackShiftSource::MoveIntensity() const {
    const MoveIntensitySource* source = _shiftIntensitySource.Get();
    return source ? source->MoveIntensity() : 0.0f;
}

void ObjectStackShiftSource::OnStart() {
    if (engine::Transform* joint = _shiftJoint.Get()) joint->SetLocalPosition(glm::vec3(0.0f));
}

void ObjectStackShiftSource::OnUpdate() {
    const MoveIntensitySource* source = _shiftIntensitySource.Get();
    // Without a source the last sway factor stays as it is.
    if (!source) return;
    const float intensity = source->MoveIntensity();
    engine::Transform* joint = _shiftJoint.Get();
    if (intensity > 0.0f) {
        // Intensity 0..1 maps to -1..1: at speed 1 and a 0.02 s frame, 0.75 adds 0.01, 0.25 takes
        // 0.01 away, and 0.5 holds the force.
        _collectedForce =
            std::clamp(_collectedForce + (intensity - 0.5f) * 2.0f * engine::Time::DeltaTime() * _shiftSpeed, 0.0f, 1.0f);
        _shiftMultiplier = _collectedForce;
        return;
    }
    // Runs once per stop: clearing the force keeps later idle frames from lifting the joint again,
    // which leaves it free to return.
    if (_collectedForce > 0.0f) {
        if (joint) {
            glm::vec3 p = joint->LocalPosition();
            p.y = _collectedForce;
            joint->SetLocalPosition(p);
        }
        _collectedForce = 0.0f;
    }
    // Without a joint the sway is the correction alone.
    _shiftMultiplier = (joint ? joint->LocalPosition().y : 0.0f) + _shiftPositionCorrection;
}

struct ObjectStackShiftSourceFields {
    static void Describe(engine::ClassBuilder<ObjectStackShiftSource>& c) {
        c.Field("_shiftIntensitySource", &ObjectStackShiftSource::_shiftIntensitySource);
        c.Field("_shiftJoint", &ObjectStackShiftSource::_shiftJoint);
        c.Field("_maxHeight", &ObjectStackShiftSource::_maxHeight, 40.0f);
        c.Field("_multiplier", &ObjectStackShiftSource::_multiplier, 3.0f);
        c.Field("_shiftSpeed", &ObjectStackShiftSource::_shiftSpeed, 1.0f);
        c.Field("_shiftPositionCorrection", &ObjectStackShiftSource::_shiftPositionCorrection, 0.1f);
        c.Field("_heightCurve", &ObjectStackShiftSource::_heightCurve);
        c.Field("_collectedForce", &ObjectStackShiftSource::_collectedForce, 0.0f);
        c.Field("_shiftMultiplier", &ObjectStackShiftSource::_shiftMultiplier, 0.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ObjectStackShiftSource, engine::Component>("ObjectStackShiftSource",
                                                                 &ObjectStackShiftSourceFields::Describe),
     engine::RegisterKind<MoveIntensitySource>("MoveIntensitySource"),
     engine::RegisterKind<IObjectStackShiftSource>("IObjectStackShiftSource"), true);
}  // namespace

}  // namespace barkeep
