#pragma once
// Fits its rectangle to the device safe area (Screen::SafeArea: the whole screen on desktop, or
// the screen minus simulated insets such as a phone's notch). Expects its parent to cover the
// whole screen, as a canvas does. Applied in every layout pass.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class SafeArea : public Component, public ILayoutController {
public:
    // Applies the safe area now.
    void Apply();
    void SetLayoutChildren() override { Apply(); }
    void OnEnable() override { Apply(); }
};

}  // namespace engine::ui
