/*
 * Counts new touches inside a screen region and switches the debug tools on when enough of them
 * fall within a time window. OnUpdate does the counting each frame, with _taps and _firstTapTime
 * as its only state between frames.
 */
#include "game/framework/debug/DebugTapGesture.h"

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRuntime.h"
#include "game/framework/debug/DebugTools.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void DebugTapGesture::SetGesture(int tapCount, float tapWindowSeconds, glm::vec2 regionMin, glm::vec2 regionMax) {
    _tapCount = tapCount;
    _tapWindowSeconds = tapWindowSeconds;
    _regionMin = regionMin;
    _regionMax = regionMax;
}

void DebugTapGesture::OnCreate() { engine::ui::UiRuntime::Install(GetWorld()); }

void DebugTapGesture::SetDebugToolsEnabled(bool enabled) { DebugTools::SetEnabled(enabled); }

// Pixels become fractions of the screen before the test, and the edges count as inside. On a 1000
// by 2000 screen with the default region, a press at (500, 1900) becomes (0.5, 0.95) and is
// inside.
bool DebugTapGesture::InRegion(glm::vec2 screenPixels) const {
    const glm::vec2 size = engine::ui::Screen::Size();
    const glm::vec2 p = screenPixels / size;
    return p.x >= _regionMin.x && p.x <= _regionMax.x && p.y >= _regionMin.y && p.y <= _regionMax.y;
}

void DebugTapGesture::OnUpdate() {
    // Clearing the count while the tools are on makes the gesture start over once they are off
    // again. A tap count below 1 turns the gesture off.
    if (DebugTools::Enabled() || _tapCount < 1) {
        _taps = 0;
        return;
    }
    const double now = engine::Time::RealTimeSinceStartup();
    for (int i = 0; i < engine::ui::Input::TouchCount(); ++i) {
        const engine::ui::Touch touch = engine::ui::Input::GetTouch(i);
        // Only the start of a touch counts, so a held or dragged finger adds one press at most.
        if (touch.phase != engine::ui::TouchPhase::Began) continue;
        if (!InRegion(touch.position)) {
            _taps = 0;
            continue;
        }
        // The window runs from the first press, not the latest. With 5 taps in 3 seconds and a
        // first press at 0, a fifth at 3.0 completes the gesture, but one at 3.5 becomes the first
        // of a new series.
        if (_taps == 0 || now - _firstTapTime > _tapWindowSeconds) {
            _taps = 0;
            _firstTapTime = now;
        }
        if (++_taps < _tapCount) continue;
        _taps = 0;
        VaskelLogger::LogMessage("Debug tools switched on by the tap gesture", this);
        DebugTools::SetEnabled(true);
        return;
    }
}

struct DebugTapGestureFields {
    static void Describe(engine::ClassBuilder<DebugTapGesture>& c) {
        c.Field("_tapCount", &DebugTapGesture::_tapCount, 5);
        c.Field("_tapWindowSeconds", &DebugTapGesture::_tapWindowSeconds, 3.0f);
        c.Field("_regionMin", &DebugTapGesture::_regionMin);
        c.Field("_regionMax", &DebugTapGesture::_regionMax);
        c.Method("SetDebugToolsEnabled", &DebugTapGesture::SetDebugToolsEnabled);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<DebugTapGesture, engine::Component>("DebugTapGesture", &DebugTapGestureFields::Describe), true);
}  // namespace

}  // namespace barkeep
