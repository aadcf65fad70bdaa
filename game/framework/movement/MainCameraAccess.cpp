/*
 * Looks up the main camera anew on each call and reports its absence as null, empty or 0.
 */
#include "game/framework/movement/MainCameraAccess.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace barkeep {

engine::Transform* MainCameraTransform() {
    engine::render::Camera* camera = engine::render::Camera::Main();
    return camera ? &camera->GetTransform() : nullptr;
}

std::optional<CameraRay> MainCameraRay(const glm::vec2& screenPixels) {
    engine::render::Camera* camera = engine::render::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::render::Ray ray = camera->ScreenPointToRay(screenPixels);
    return CameraRay{ray.origin, ray.direction};
}

float MainCameraYawDegrees() {
    engine::Transform* t = MainCameraTransform();
    if (!t) return 0.0f;
    const glm::vec3 forward = t->Forward();
    // Looking straight up or down leaves no horizontal part to take a heading from, so the Euler
    // yaw is used.
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return t->EulerAngles().y;
    // Passing x first makes +z read 0 and +x read 90.
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace barkeep
