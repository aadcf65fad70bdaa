#pragma once
// Makes a direction controller walk along a vertex path up to a desired distance. Every frame
// until it is reached, the distance travelled grows by the controller's intensity x base speed
// x frame time (a desired distance behind is taken at once); the character is steered at full
// intensity towards the path's point at that distance (both flattened to height 0). On reaching
// it, DestinationReached is raised and the controller's intensity set to 0.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/BezierPath.h"
#include "engine/anim/BezierPathSource.h"
#include "game/framework/movement/DirectionControllers.h"

namespace barkeep {

class CharacterControllerDirection;

class BezierPathFollower : public engine::Component {
public:
    engine::Event<> DestinationReached;

    void OnCreate() override;
    void OnUpdate() override;

    // The current distance becomes the path distance closest to the character.
    void SetPath(const engine::BezierPath& path);
    void SetDesiredDistanceOnPath(float distance);
    void SetController(CharacterControllerDirection* controller) { _controller = controller; }

    float CurrentDistanceOnPath() const { return _currentDistanceOnPath; }
    bool HasReachedDesiredDistance() const { return _hasReachedDesiredDistance; }
    const engine::BezierPath& Path() const { return _path; }

private:
    friend struct MovementFields;
    engine::Handle<CharacterControllerDirection> _controller;
    float _currentDistanceOnPath = 0.0f;
    float _desiredDistanceOnPath = 0.0f;
    bool _hasReachedDesiredDistance = true;
    engine::BezierPathSource _pathSource;  // content: the drawn path, flattened at creation
    engine::BezierPath _path;
};

}  // namespace barkeep
