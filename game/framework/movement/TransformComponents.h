#pragma once
// Small transform helpers.
//  - ObjectFollower: on its first frame optionally detaches from its parent, remembers its
//    offset from _follower and sets its world rotation to none; after every frame's updates keeps
//    position = followed position + offset; destroys its own object once the followed one is gone.
//  - LookAtCamera: after every frame's updates faces away from the camera along the
//    camera-to-object line (looks at 3 x own position - 2 x camera position).
//  - TransformIgnoreParentRotation: keeps the parent's world rotation angles except on the
//    flagged axes (x = 1, y = 2, z = 4), which keep the angles it started with.
//  - TransformRotationSetter: on its first frame sets world or local rotation angles.
//  - ChangeGlobalRotationAtStart: on its first frame replaces the flagged world angles.
//  - CanvasCameraFinder: canvases draw as screen overlays over the main camera's image, so there
//    is no camera to assign; it checks that its object has a canvas.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"

namespace barkeep {

class ObjectFollower : public engine::Component {
public:
    void OnStart() override;
    void OnLateUpdate() override;
    void SetFollower(engine::Transform* follower, bool unparentAtStart);
    const glm::vec3& Offset() const { return _offset; }

private:
    friend struct MovementFields;
    bool _unparentAtStart = false;
    engine::TransformRef _follower;
    glm::vec3 _offset{0.0f};
    bool _hadFollower = false;
};

class LookAtCamera : public engine::Component {
public:
    void OnLateUpdate() override;
};

class TransformIgnoreParentRotation : public engine::Component {
public:
    enum Axis : int { X = 1, Y = 2, Z = 4 };
    void OnStart() override;
    void OnLateUpdate() override;
    void SetIgnoredAxes(int axes) { _ignoredRotationAxis = axes; }

private:
    friend struct MovementFields;
    int _ignoredRotationAxis = 0;
    glm::vec3 _originalEulerAngles{0.0f};
    engine::TransformRef _parentTransform;
};

class TransformRotationSetter : public engine::Component {
public:
    void OnStart() override;

private:
    friend struct MovementFields;
    bool _isGlobal = false;
    glm::vec3 _rotation{0.0f};
};

class ChangeGlobalRotationAtStart : public engine::Component {
public:
    void OnStart() override;

private:
    friend struct MovementFields;
    bool _changeX = false;
    float _xValue = 0.0f;
    bool _changeY = false;
    float _yValue = 0.0f;
    bool _changeZ = false;
    float _zValue = 0.0f;
};

class CanvasCameraFinder : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace barkeep
