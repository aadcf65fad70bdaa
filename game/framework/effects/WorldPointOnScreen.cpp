#include "game/framework/effects/WorldPointOnScreen.h"

#include "engine/render/Camera.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace barkeep {

namespace {
// Far outside any screen: where a point that cannot be shown is put.
constexpr float kOffScreen = -100000.0f;
}  // namespace

void WorldPointOnScreen::SetWorldPoint(const glm::vec3& point) {
    _worldPoint = point;
    Place();
}

void WorldPointOnScreen::SetWorldHeight(float y) {
    _worldPoint.y = y;
    Place();
}

void WorldPointOnScreen::SetRect(engine::ui::RectTransform* rect) {
    _rect = engine::Handle<engine::ui::RectTransform>(rect);
}

engine::ui::RectTransform* WorldPointOnScreen::Rect() const {
    if (engine::ui::RectTransform* rect = _rect.Get()) return rect;
    return GetComponent<engine::ui::RectTransform>();
}

bool WorldPointOnScreen::ScreenPosition(glm::vec2& out) const {
    const engine::render::Camera* camera = engine::render::Camera::Main();
    if (!camera) return false;
    const glm::vec3 p = camera->WorldToScreenPoint(_worldPoint);
    if (!(p.z > 0.0f)) return false;
    // The camera's pixels (top-left, y down) scaled to the UI screen (bottom-left, y up).
    const glm::vec2 cameraSize = camera->PixelSize();
    const glm::vec2 screen = engine::ui::Screen::Size();
    const glm::vec2 scaled{p.x * screen.x / cameraSize.x, p.y * screen.y / cameraSize.y};
    const float offsetScale = screen.y / DEFAULT_SCREEN_HEIGHT;
    out = glm::vec2(scaled.x, screen.y - scaled.y) + _screenOffset * offsetScale;
    return true;
}

void WorldPointOnScreen::Place() {
    engine::ui::RectTransform* rect = Rect();
    if (!rect) return;
    glm::vec2 screen;
    if (!ScreenPosition(screen)) screen = glm::vec2(kOffScreen);
    rect->SetWorldPosition(glm::vec3(screen, 0.0f));
}

void WorldPointOnScreen::OnLateUpdate() { Place(); }

struct WorldPointOnScreenFields {
    static void Describe(engine::ClassBuilder<WorldPointOnScreen>& c) {
        c.Field("_rect", &WorldPointOnScreen::_rect);
        c.Field("_screenOffset", &WorldPointOnScreen::_screenOffset, glm::vec2(0.0f));
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<WorldPointOnScreen, engine::Component>("WorldPointOnScreen", &WorldPointOnScreenFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
