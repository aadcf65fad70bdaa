/*
 * Turns one touch into a direction. Poll claims a touch that has just begun away from UI,
 * remembers where it started, and on later frames follows that pointer id until the touch ends or
 * disappears. A pointer id below zero means idle, and Release returns to that state and hides the
 * widgets. Direction lets the keyboard override the result without disturbing the held touch.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine::ui {

RectTransform* OnScreenJoystick::Base() const { return base_.Get(); }
RectTransform* OnScreenJoystick::Handle() const { return handle_.Get(); }

void OnScreenJoystick::SetRadius(float r) {
    // Written as a negation so NaN is refused too; Poll divides by the radius.
    if (!(r > 0.0f)) {
        Log::Error("OnScreenJoystick::SetRadius: the radius must be positive", this);
        return;
    }
    radius_ = r;
}

float OnScreenJoystick::RadiusPixels() const {
    Canvas* canvas = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        // The walk goes on to the top, so the outermost of nested canvases sets the scale.
        if (Canvas* c = t->Owner().GetComponent<Canvas>()) canvas = c;
    }
    return radius_ * (canvas ? canvas->ScaleFactor() : 1.0f);
}

void OnScreenJoystick::SetWidgets(RectTransform* base, RectTransform* handle) {
    base_ = base;
    handle_ = handle;
    ShowWidgets(IsHeld());
}

glm::vec2 OnScreenJoystick::Direction() const {
    glm::vec2 keys = Input::KeyboardDirection();
    return keys != glm::vec2(0.0f) ? keys : direction_;
}

void OnScreenJoystick::OnEnable() {
    UiRuntime::Install(GetWorld());
    ShowWidgets(false);
}

void OnScreenJoystick::OnDisable() { Release(); }

void OnScreenJoystick::Release() {
    pointerId_ = -1;
    direction_ = glm::vec2(0.0f);
    ShowWidgets(false);
}

void OnScreenJoystick::ShowWidgets(bool show) {
    for (RectTransform* rt : {base_.Get(), handle_.Get()}) {
        // The joystick's own object is left alone even when used as a widget: deactivating it
        // would stop the polling that shows it again.
        if (rt && &rt->GetObject() != &GetObject() && rt->GetObject().ActiveSelf() != show) rt->GetObject().SetActive(show);
    }
}

void OnScreenJoystick::PlaceWidget(RectTransform* rt, glm::vec2 screen) {
    if (!rt) return;
    glm::vec3 p = rt->WorldPosition();
    rt->SetWorldPosition({screen.x, screen.y, p.z});
}

void OnScreenJoystick::OnUpdate() { Poll(); }

void OnScreenJoystick::Poll() {
    const uint64_t frame = Time::FrameCount();
    if (polledFrame_ == frame || !IsActiveAndEnabled()) return;
    // Marked only after the active check, so a call while disabled doesn't use up the frame.
    polledFrame_ = frame;
    if (pointerId_ < 0) {
        int count = Input::TouchCount();
        for (int i = 0; i < count; ++i) {
            Touch t = Input::GetTouch(i);
            // Only a fresh press can be claimed, so a finger that began on UI can't take the stick
            // by sliding off it.
            if (t.phase != TouchPhase::Began) continue;
            EventSystem* es = EventSystem::ForWorld(GetWorld());
            bool overUi = es ? es->PressStartedOverUi(t.id) : EventSystem::Raycast(GetWorld(), t.position) != nullptr;
            if (overUi) continue;
            pointerId_ = t.id;
            origin_ = t.position;
            direction_ = glm::vec2(0.0f);
            ShowWidgets(true);
            PlaceWidget(base_.Get(), origin_);
            PlaceWidget(handle_.Get(), origin_);
            break;
        }
        if (pointerId_ < 0) return;
    }
    Touch t;
    // A touch that is missing altogether also releases, for example after Input::Reset.
    if (!Input::FindTouch(pointerId_, t) || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        Release();
        return;
    }
    float radius = RadiusPixels();
    // With radius 120 and canvas scale 2 the reach is 240 pixels: a 120 pixel drag right gives
    // (0.5, 0), while 480 gives (2, 0), cut to (1, 0) with the handle stopping at 240.
    glm::vec2 d = (t.position - origin_) / radius;
    float len = glm::length(d);
    if (len > 1.0f) d /= len;
    direction_ = d;
    PlaceWidget(handle_.Get(), origin_ + d * radius);
}

}  // namespace engine::ui
