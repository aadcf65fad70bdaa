#pragma once
// The rendering camera as movement code needs it: its transform (for its yaw and position) and a
// ray through a screen point. Null / empty when the world has no main camera.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace barkeep {

struct CameraRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

engine::Transform* MainCameraTransform();
std::optional<CameraRay> MainCameraRay(const glm::vec2& screenPixels);
// The camera's turn about the vertical axis, in degrees (0 when it looks along +z); 0 without a
// camera.
float MainCameraYawDegrees();

}  // namespace barkeep
