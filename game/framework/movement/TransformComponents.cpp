/*
 * Small components that adjust their object's transform, either once in OnStart or every frame in
 * OnLateUpdate, after the frame's ordinary updates have moved what they depend on. Those working
 * every frame hold references that may go empty and check them before use.
 */
#include "game/framework/movement/TransformComponents.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/framework/movement/MainCameraAccess.h"

namespace barkeep {

// The argument is the transform to be followed; this object is the one that trails it.
void ObjectFollower::SetFollower(engine::Transform* follower, bool unparentAtStart) {
    _follower = follower;
    _unparentAtStart = unparentAtStart;
}

void ObjectFollower::OnStart() {
    engine::Transform& t = GetTransform();
    if (_unparentAtStart) t.SetParent(nullptr, true);
    if (engine::Transform* follower = _follower.Get()) {
        // Measured once in world space: an object at (1, 5, 0) following one at (1, 0, 0) keeps
        // (0, 5, 0).
        _offset = t.Position() - follower->Position();
        _hadFollower = true;
    }
    t.SetRotation(glm::quat(1, 0, 0, 0));
}

void ObjectFollower::OnLateUpdate() {
    engine::Transform* follower = _follower.Get();
    if (!follower) {
        // _hadFollower tells a followed object that has gone from one that was never set; only the
        // first ends this object.
        if (_hadFollower && !GetObject().IsDestroyPending()) GetWorld().Destroy(GetObject());
        return;
    }
    GetTransform().SetPosition(follower->Position() + _offset);
}

void LookAtCamera::OnLateUpdate() {
    engine::Transform* camera = MainCameraTransform();
    if (!camera) return;
    engine::Transform& t = GetTransform();
    // This equals p + 2(p - c), a point beyond the object as seen from the camera: with the camera
    // at z 0 and the object at z 10, it looks at z 30.
    t.LookAt(3.0f * t.Position() - 2.0f * camera->Position());
}

void TransformIgnoreParentRotation::OnStart() {
    // Captured once, so a later change of parent is not picked up.
    _parentTransform = GetTransform().Parent();
    _originalEulerAngles = GetTransform().LocalEulerAngles();
}

void TransformIgnoreParentRotation::OnLateUpdate() {
    engine::Transform* parent = _parentTransform.Get();
    if (!parent) return;
    glm::vec3 angles = parent->EulerAngles();
    if (_ignoredRotationAxis & X) angles.x = _originalEulerAngles.x;
    if (_ignoredRotationAxis & Y) angles.y = _originalEulerAngles.y;
    if (_ignoredRotationAxis & Z) angles.z = _originalEulerAngles.z;
    GetTransform().SetEulerAngles(angles);
}

void TransformRotationSetter::OnStart() {
    if (_isGlobal) GetTransform().SetEulerAngles(_rotation);
    else
        GetTransform().SetLocalEulerAngles(_rotation);
}

void ChangeGlobalRotationAtStart::OnStart() {
    glm::vec3 angles = GetTransform().EulerAngles();
    if (_changeX) angles.x = _xValue;
    if (_changeY) angles.y = _yValue;
    if (_changeZ) angles.z = _zValue;
    GetTransform().SetEulerAngles(angles);
}

void CanvasCameraFinder::OnCreate() {
    if (!GetObject().GetComponent<engine::ui::Canvas>())
        engine::Log::Warning("CanvasCameraFinder: no canvas on the object", this);
}

}  // namespace barkeep
