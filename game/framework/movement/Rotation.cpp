/*
 * Quaternion helpers for heading and limited turning.
 */
#include "game/framework/movement/Rotation.h"

#include <algorithm>
#include <cmath>

namespace barkeep {

glm::quat FlatLookRotation(const glm::vec3& direction) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-12f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // The absolute value treats q and -q as the same rotation, giving the shorter angle; the cap
    // keeps rounding from pushing acos out of its domain.
    const float d = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= 1e-4f || angle <= maxDegrees) return to;
    if (maxDegrees <= 0.0f) return from;
    // With 90 degrees to go and a limit of 30, this covers a third.
    return glm::slerp(from, to, maxDegrees / angle);
}

glm::vec3 RotateAboutUp(const glm::vec3& v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * v;
}

}  // namespace barkeep
