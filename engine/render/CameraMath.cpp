/*
 * Converts between world space and top-left-origin screen pixels using matrices passed in by the
 * caller, with no state of its own. Projecting goes from world to clip space, then to normalized
 * coordinates and pixels; building a ray runs the same steps backwards through the inverse matrix.
 * Both directions must be given the same view-projection and screen size to agree.
 */
#include "engine/render/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // Out-of-range input is replaced rather than rejected, which avoids a zero or straight angle,
    // a zero aspect and equal planes, all of which would break the matrix.
    float fov = std::clamp(fovYDegrees, 1.0f, 179.0f);
    float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    float n = nearPlane > 0.0f ? nearPlane : 0.01f;
    float f = farPlane > n ? farPlane : n + 1.0f;
    // View space looks along +z, so the left-handed projection applies.
    return glm::perspectiveLH_NO(glm::radians(fov), safeAspect, n, f);
}

glm::vec3 WorldToScreen(const glm::mat4& viewProjection, const glm::mat4& view, const glm::vec3& worldPoint,
                        const glm::vec2& screenSize) {
    glm::vec4 clip = viewProjection * glm::vec4(worldPoint, 1.0f);
    float depth = (view * glm::vec4(worldPoint, 1.0f)).z;
    // A point in the camera's own plane has w near 0 and cannot be divided; only its depth is
    // meaningful.
    if (std::abs(clip.w) < 1e-7f) return {0.0f, 0.0f, depth};
    glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Normalized y points up and pixels run down, hence the minus: on 1280x720, (0, 0.5) lands at
    // (640, 180).
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, depth};
}

Ray ScreenToRay(const glm::mat4& viewProjection, const glm::vec2& screenPoint, const glm::vec2& screenSize) {
    glm::vec2 size(std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f));
    glm::vec2 ndc(screenPoint.x / size.x * 2.0f - 1.0f, 1.0f - screenPoint.y / size.y * 2.0f);
    glm::mat4 inverse = glm::inverse(viewProjection);
    // Depths -1 and 1 are the near and far planes of the projection above. Dividing by w
    // afterwards undoes the perspective.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    Ray ray;
    ray.origin = a;
    glm::vec3 d = b - a;
    float length = glm::length(d);
    ray.direction = length > 0.0f ? d / length : glm::vec3(0, 0, 1);
    return ray;
}

std::optional<glm::vec3> IntersectHorizontalPlane(const Ray& ray, float y) {
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    float t = (y - ray.origin.y) / ray.direction.y;
    // From height 10 with direction y -0.5, the plane at 0 is met at t = 20; a negative t lies
    // behind the origin.
    if (t < 0.0f) return std::nullopt;
    return ray.At(t);
}

}  // namespace engine::render
