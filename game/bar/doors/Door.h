#pragma once
// A door whose leaf swings open away from whoever walks through it and closes again. The
// designer binds the door zone's trigger events to OpenDoor / CloseDoor; only objects carrying
// a DoorOpener count.
//
// Opening: the side is the sign of the opener's position in the door's own space along its
// forward axis (z): behind the door the leaf turns to -_doorOpenRotationValue about its local
// vertical axis, in front of it to +_doorOpenRotationValue (keeping its x and z angles), over
// _doorTweenTime with _ease. The openers in the doorway are remembered: the leaf closes (back
// to its rotation on the first frame) only when the last of them has left, and a second opener
// arriving while it is open does not swing it the other way into the first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"

namespace barkeep {

class DoorOpener;

class Door : public engine::Component {
public:
    void OnStart() override;
    void OnDisable() override;

    void OpenDoor(engine::SceneObject* object);
    void CloseDoor(engine::SceneObject* object);

    bool IsOpen() const { return !_openers.empty(); }
    size_t OpenerCount() const { return _openers.size(); }
    // The leaf's local yaw the door is turning (or has turned) to.
    float TargetYaw() const { return _targetYaw; }

    void Configure(engine::Transform* leaf, float openDegrees, float tweenTime, engine::Ease ease = engine::Ease::Linear);

private:
    friend struct DoorsFields;
    void TurnLeaf(const glm::vec3& localAngles);

    float _doorTweenTime = 0.3f;
    engine::Ease _ease = engine::Ease::OutQuad;
    engine::TransformRef _door;
    float _doorOpenRotationValue = 90.0f;
    glm::vec3 _defaultRot{0.0f};

    bool _defaultTaken = false;
    float _targetYaw = 0.0f;
    std::vector<engine::Handle<DoorOpener>> _openers;
    engine::tween::Tween _turn;
};

}  // namespace barkeep
