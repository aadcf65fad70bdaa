#pragma once
// Turning helpers on the floor plane (yaw: positive turns +z towards +x, the transform's
// convention).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace barkeep {

// The rotation that looks along `direction` (its horizontal part) with world up; identity for
// a direction without horizontal extent.
glm::quat FlatLookRotation(const glm::vec3& direction);
// Turns `from` towards `to` by at most `maxDegrees`, landing exactly on `to` when within reach.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// `v` turned about the vertical axis by `degrees`.
glm::vec3 RotateAboutUp(const glm::vec3& v, float degrees);

}  // namespace barkeep
