#pragma once
// A floating on-screen joystick. A press that does not start on UI makes it appear at the press
// position: the base and handle widgets show while the pointer is held, the handle follows the
// drag up to the radius, and the direction is (drag offset / radius) clamped to length 1. The
// direction is zero when idle. The keyboard direction (WASD / arrows) wins when it is not zero.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {

class RectTransform;

class OnScreenJoystick : public Component {
public:
    // Radius in canvas units of the joystick's canvas.
    float Radius() const { return radius_; }
    void SetRadius(float r);  // must be positive
    // The radius in screen pixels (radius times the canvas scale factor).
    float RadiusPixels() const;

    RectTransform* Base() const;
    RectTransform* Handle() const;
    void SetWidgets(RectTransform* base, RectTransform* handle);

    // Combined direction: keyboard when it is not zero, else the joystick's.
    glm::vec2 Direction() const;
    // The joystick's own direction, ignoring the keyboard.
    glm::vec2 TouchDirection() const { return direction_; }
    bool IsHeld() const { return pointerId_ >= 0; }

    // Brings the joystick up to this frame's touches; once per frame, whoever asks first (its
    // own update, or a reader that runs before it), so every reader sees this frame's stick.
    void Poll();

    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Release();
    void ShowWidgets(bool show);
    void PlaceWidget(RectTransform* rt, glm::vec2 screen);

    float radius_ = 120.0f;
    engine::Handle<RectTransform> base_;
    engine::Handle<RectTransform> handle_;
    int pointerId_ = -1;
    glm::vec2 origin_{0.0f};
    glm::vec2 direction_{0.0f};
    uint64_t polledFrame_ = ~uint64_t{0};
};

}  // namespace engine::ui
