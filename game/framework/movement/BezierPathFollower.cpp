/*
 * Walks a controller along a path by moving a guide point ahead and aiming the controller at it.
 * The controller's intensity is both read, to advance the guide, and written, to start and stop
 * the walk. The follower idles until a desired distance other than the current one is set.
 */
#include "game/framework/movement/BezierPathFollower.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "game/framework/movement/DirectionControllers.h"

namespace barkeep {

void BezierPathFollower::OnCreate() {
    if (!_pathSource.controlPoints.empty()) _path = _pathSource.Build(this);
}

void BezierPathFollower::SetPath(const engine::BezierPath& path) {
    _path = path;
    _currentDistanceOnPath = _path.ClosestDistanceTo(GetTransform().Position());
}

void BezierPathFollower::SetDesiredDistanceOnPath(float distance) {
    _desiredDistanceOnPath = distance;
    _hasReachedDesiredDistance = _currentDistanceOnPath == distance;
}

void BezierPathFollower::OnUpdate() {
    if (_hasReachedDesiredDistance) return;
    CharacterControllerDirection* controller = _controller.Get();
    if (!controller) return;
    // A controller standing at intensity 0 adds nothing here; the intensity of 1 set below lets
    // the next frame advance. At base speed 3 and a 0.02 s frame, that is 0.06.
    _currentDistanceOnPath += engine::Time::DeltaTime() * controller->MoveIntensity() * controller->BaseMoveSpeed();
    if (_currentDistanceOnPath >= _desiredDistanceOnPath) _currentDistanceOnPath = _desiredDistanceOnPath;
    glm::vec3 guide = _path.PointAtDistance(_currentDistanceOnPath);
    guide.y = 0.0f;
    glm::vec3 position = controller->GetTransform().Position();
    position.y = 0.0f;
    // Stored before the event is raised, so a listener that sets a new desired distance is not
    // overruled afterwards.
    _hasReachedDesiredDistance = _currentDistanceOnPath >= _desiredDistanceOnPath;
    if (_hasReachedDesiredDistance) {
        DestinationReached.Raise();
        controller->SetMoveIntensity(0.0f);
        return;
    }
    const glm::vec3 delta = guide - position;
    const float length = glm::length(delta);
    controller->SetMoveDirection(length < 0.00001f ? glm::vec3(0.0f) : delta / length);
    controller->SetMoveIntensity(1.0f);
}

}  // namespace barkeep
