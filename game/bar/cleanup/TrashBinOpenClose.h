#pragma once
// A trash bin's lid: opens when a carrier with used glasses comes to the bin and closes when the
// last such carrier has gone. An animated change squashes the bin to _scaleValue, then turns the
// lid to its angles while the bin grows back to 1; a manual change sets the lid at once. A
// new change replaces one still playing.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace barkeep {

class TrashBin;

class TrashBinOpenClose : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The lid set at once.
    void OpenManual();
    void CloseManual();
    // Opens with the animation unless already open.
    void OpenTrashBinCap();
    // Closes with the animation, also when already closed.
    void CloseTrashBinCap();
    void ChangeAngle(const glm::vec3& angles, bool manual);

    bool Opened() const { return _opened; }

    // For lids set up in code (tests, tools); content sets these through the registry.
    void Configure(TrashBin* bin, engine::Transform* scaler, engine::Transform* capBone) {
        _trashBin = bin;
        _trashBinScaler = scaler;
        _trashBinCapBone = capBone;
    }
    void SetAngles(const glm::vec3& openAngle, const glm::vec3& closeAngle) {
        _openAngle = openAngle;
        _closeAngle = closeAngle;
    }
    void SetTimes(float scaleDuration, float tweenTime) {
        _scaleDuration = scaleDuration;
        _tweenTime = tweenTime;
    }

private:
    friend struct CleanupFields;

    engine::Handle<TrashBin> _trashBin;
    engine::TransformRef _trashBinScaler;
    glm::vec3 _scaleValue{1.1f, 0.9f, 1.1f};
    float _scaleDuration = 0.1f;
    engine::AnimationCurve _scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::TransformRef _trashBinCapBone;
    glm::vec3 _openAngle{-100.0f, 0.0f, 0.0f};
    glm::vec3 _closeAngle{0.0f, 0.0f, 0.0f};
    float _tweenTime = 0.25f;
    engine::AnimationCurve _capCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool _opened = false;

    engine::tween::Tween _sequence;
};

}  // namespace barkeep
