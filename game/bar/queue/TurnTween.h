#pragma once
// A world-rotation turn of a transform, the shortest way, over `seconds`. Without a tween system
// (or for a non-positive time) the rotation is set at once and an empty tween is returned.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace barkeep {

// Euler degrees in the transform's convention (roll z, then pitch x, then yaw y).
glm::quat RotationFromEuler(const glm::vec3& degrees);

engine::tween::Tween TurnTo(engine::Transform& transform, const glm::quat& rotation, float seconds);

}  // namespace barkeep
