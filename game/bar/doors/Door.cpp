/*
 * Swings a door leaf according to who stands in the doorway. OnStart records the leaf's resting
 * rotation, OpenDoor and CloseDoor keep the list of openers, and TurnLeaf carries out each swing.
 * The leaf is turned only when the list goes from empty to occupied or back to empty; arrivals and
 * departures in between change the list alone.
 */
#include "game/bar/doors/Door.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/doors/DoorOpener.h"

namespace barkeep {

void Door::Configure(engine::Transform* leaf, float openDegrees, float tweenTime, engine::Ease ease) {
    _door = leaf;
    _doorOpenRotationValue = openDegrees;
    _doorTweenTime = tweenTime;
    _ease = ease;
}

void Door::OnStart() {
    engine::Transform* leaf = _door.Get();
    if (!leaf) {
        engine::Log::Error("Door: no leaf (_door) is set; the door cannot swing", this);
        return;
    }
    _defaultRot = leaf->LocalEulerAngles();
    _targetYaw = _defaultRot.y;
    _defaultTaken = true;
}

void Door::OnDisable() {
    // Whoever stood in the doorway is forgotten; the leaf stays where it is.
    _openers.clear();
}

// Ignores objects without a DoorOpener and does nothing when no leaf is set.
void Door::OpenDoor(engine::SceneObject* object) {
    DoorOpener* opener = object ? object->GetComponent<DoorOpener>() : nullptr;
    engine::Transform* leaf = _door.Get();
    if (!opener || !leaf) return;
    if (!_defaultTaken) OnStart();
    // Openers destroyed in the doorway never reach CloseDoor. Left in the list, they would make
    // the door count as open and keep it from swinging for the next arrival.
    std::erase_if(_openers, [](const engine::Handle<DoorOpener>& h) { return !h; });
    const engine::Handle<DoorOpener> handle(opener);
    // Each opener is held once, so a repeated enter event is harmless and a single CloseDoor is
    // enough to remove it.
    if (std::find(_openers.begin(), _openers.end(), handle) != _openers.end()) return;
    const bool wasOpen = !_openers.empty();
    _openers.push_back(handle);
    if (wasOpen) return;
    const float side = GetTransform().InverseTransformPoint(object->GetTransform().Position()).z;
    // With 90 degrees, an opener at z = -0.5 gives a yaw of -90 and one at z = 0.5 gives +90;
    // exactly 0 counts as the front.
    const float yaw = side < 0.0f ? -_doorOpenRotationValue : _doorOpenRotationValue;
    const glm::vec3 current = leaf->LocalEulerAngles();
    _targetYaw = yaw;
    TurnLeaf({current.x, yaw, current.z});
}

// An object that is not in the list changes nothing. With two openers inside, the first to leave
// only shortens the list; the second empties it and sends the leaf back.
void Door::CloseDoor(engine::SceneObject* object) {
    DoorOpener* opener = object ? object->GetComponent<DoorOpener>() : nullptr;
    if (!opener || !_door) return;
    auto it = std::find(_openers.begin(), _openers.end(), engine::Handle<DoorOpener>(opener));
    if (it == _openers.end()) return;
    // Erased before the clean-up below, which may shift elements and would leave the iterator
    // invalid.
    _openers.erase(it);
    std::erase_if(_openers, [](const engine::Handle<DoorOpener>& h) { return !h; });
    if (!_openers.empty()) return;
    _targetYaw = _defaultRot.y;
    TurnLeaf(_defaultRot);
}

void Door::TurnLeaf(const glm::vec3& localAngles) {
    engine::Transform* leaf = _door.Get();
    if (!leaf) return;
    // An unfinished swing is stopped first, otherwise the old and the new tween would both drive
    // the leaf's rotation.
    if (_turn.IsActive()) _turn.Kill();
    _turn = {};
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    // With no tween system, or a time of 0 or less, the leaf jumps straight to its angles.
    if (!tweens || _doorTweenTime <= 0.0f) {
        leaf->SetLocalEulerAngles(localAngles);
        return;
    }
    _turn = tweens->LocalRotate(&leaf->Owner(), localAngles, _doorTweenTime).SetEase(_ease);
    _turn.SetTarget(leaf->Owner().Id());
}

struct DoorsFields {
    static void Describe(engine::ClassBuilder<Door>& c) {
        // The defaults given here repeat the member initialisers in the class, so change both
        // together.
        c.Field("_doorTweenTime", &Door::_doorTweenTime, 0.3f);
        c.Field("_ease", &Door::_ease, engine::Ease::OutQuad);
        c.Field("_door", &Door::_door);
        c.Field("_doorOpenRotationValue", &Door::_doorOpenRotationValue, 90.0f);
        c.Method("OpenDoor", &Door::OpenDoor);
        c.Method("CloseDoor", &Door::CloseDoor);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<Door, engine::Component>("Door", &DoorsFields::Describe);
    engine::Register<DoorOpener, engine::Component>("DoorOpener");
    return true;
}();
}  // namespace

}  // namespace barkeep
