#pragma once
// Shows a point of the 3D world on a screen-overlay canvas: every late update (and whenever the
// point is set) the world point goes through the main camera and _rect's pivot is moved to that
// screen position, plus _screenOffset (pixels of a 1920-pixel-high screen, scaled by the real
// screen height). A point behind the camera, or with no main camera, moves the rectangle off
// screen. _rect is the element placed, on this object or below it, under an overlay canvas.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace barkeep {

struct WorldPointOnScreenFields;

class WorldPointOnScreen : public engine::Component {
public:
    static constexpr float DEFAULT_SCREEN_HEIGHT = 1920.0f;

    const glm::vec3& WorldPoint() const { return _worldPoint; }
    void SetWorldPoint(const glm::vec3& point);
    void SetWorldHeight(float y);

    // Moves the rectangle to the point's screen position now.
    void Place();
    // The UI position (screen pixels, origin bottom-left, y up) of the point; false when it is
    // behind the camera or there is no main camera.
    bool ScreenPosition(glm::vec2& out) const;

    void SetRect(engine::ui::RectTransform* rect);
    engine::ui::RectTransform* Rect() const;
    void SetScreenOffset(const glm::vec2& offset) { _screenOffset = offset; }

    void OnLateUpdate() override;

private:
    friend struct WorldPointOnScreenFields;

    engine::Handle<engine::ui::RectTransform> _rect;
    glm::vec2 _screenOffset{0.0f};
    glm::vec3 _worldPoint{0.0f};
};

}  // namespace barkeep
