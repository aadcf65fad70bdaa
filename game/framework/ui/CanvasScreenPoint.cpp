#include "game/framework/ui/CanvasScreenPoint.h"

#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace barkeep {

std::optional<glm::vec3> WorldToCanvasScreenPoint(const engine::World& world, const glm::vec3& worldPoint) {
    const engine::render::Camera* camera = engine::render::Camera::Main(world);
    if (!camera) return std::nullopt;
    const glm::vec3 onCamera = camera->WorldToScreenPoint(worldPoint);  // pixels, top-left origin, y down
    if (!(onCamera.z > 0.0f)) return std::nullopt;
    // The camera's pixels and the screen's may differ (headless runs): map by fraction.
    const glm::vec2 cameraSize = camera->PixelSize();
    const glm::vec2 screen = engine::ui::Screen::Size();
    if (cameraSize.x <= 0.0f || cameraSize.y <= 0.0f) return std::nullopt;
    return glm::vec3(onCamera.x / cameraSize.x * screen.x, (1.0f - onCamera.y / cameraSize.y) * screen.y, 0.0f);
}

}  // namespace barkeep
