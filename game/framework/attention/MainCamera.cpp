/*
 * Publishes the camera found on this component's object through one static handle, and gives the
 * transform and position derived from it, falling back to null and the origin.
 */
#include "game/framework/attention/MainCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void MainCamera::OnCreate() {
    engine::render::Camera* camera = GetObject().GetComponent<engine::render::Camera>();
    if (!camera) VaskelLogger::LogError("MainCamera: there is no camera on this object", this);
    // Stored even when null, so the last MainCamera created decides what the static accessors
    // return.
    _camera = camera;
}

engine::Transform* MainCamera::Transform() {
    engine::render::Camera* camera = _camera.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

glm::vec3 MainCamera::Position() {
    const engine::Transform* transform = Transform();
    return transform ? transform->Position() : glm::vec3(0.0f);
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<MainCamera, engine::Component>("MainCamera", [](engine::ClassBuilder<MainCamera>&) {}), true);
}  // namespace

}  // namespace barkeep
