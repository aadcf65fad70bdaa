/*
 * Keeps one world point and runs a single projection routine from both setters and the late
 * update, so camera movement is picked up without the point being set again. The projection gives
 * an empty optional when the point cannot be shown, and that becomes a far-off position instead of
 * a hidden or disabled element.
 */
#include "game/framework/effects/WorldPointOnScreen.h"

#include <optional>

#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/framework/ui/CanvasScreenPoint.h"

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

// The assigned rectangle wins; if none is set, or its handle no longer resolves, the one on this
// same object is used. Callers must still expect null.
engine::ui::RectTransform* WorldPointOnScreen::Rect() const {
    if (engine::ui::RectTransform* rect = _rect.Get()) return rect;
    return GetComponent<engine::ui::RectTransform>();
}

bool WorldPointOnScreen::ScreenPosition(glm::vec2& out) const {
    const std::optional<glm::vec3> onScreen = WorldToCanvasScreenPoint(GetWorld(), _worldPoint);
    if (!onScreen) return false;
    // Both axes scale by height alone: on a 960-pixel-high screen the factor is 0.5, so an offset
    // of (40, 100) moves the element by (20, 50).
    const float offsetScale = engine::ui::Screen::Size().y / DEFAULT_SCREEN_HEIGHT;
    out = glm::vec2(*onScreen) + _screenOffset * offsetScale;
    return true;
}

void WorldPointOnScreen::Place() {
    engine::ui::RectTransform* rect = Rect();
    if (!rect) return;
    glm::vec2 screen;
    // ScreenPosition leaves its output unwritten when it returns false, so this assignment is what
    // gives the vector a value.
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
