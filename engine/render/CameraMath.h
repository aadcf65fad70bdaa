#pragma once
// Camera projection math, usable without a window or GL context.
// Screen points are in pixels with the origin at the top-left corner and y down (the same space
// as UI vertices and pointer events). Views look along +z (forward), +x right, +y up.

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

// World-to-view matrix of a camera at `position` turned by `rotation` (scale ignored).
glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation);
// Perspective projection to GL clip space (depth -1..1); fov is the vertical angle in degrees.
glm::mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane);

// Screen pixel position of a world point; z is the point's distance in front of the camera
// along its forward axis (negative behind it, where x and y mean nothing).
glm::vec3 WorldToScreen(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& worldPoint,
                        const glm::vec2& screenSize);
// The ray from the near plane through a screen pixel position, pointing away from the camera.
Ray ScreenToRay(const glm::mat4& viewProjection, const glm::vec2& screenPoint, const glm::vec2& screenSize);

// Where the ray meets the horizontal plane at height y (none when parallel or behind the origin).
std::optional<glm::vec3> IntersectHorizontalPlane(const Ray& ray, float y);

}  // namespace engine::render
