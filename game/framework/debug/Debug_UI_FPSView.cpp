/*
 * Averages the frame rate over an interval and writes it to a text label. OnUpdate adds up frames
 * and their real time, and both totals restart after each reading.
 */
#include "game/framework/debug/Debug_UI_FPSView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "game/framework/formatting/TextFormat.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void Debug_UI_FPSView::OnCreate() {
    _fpsText = GetComponent<engine::ui::Text>();
    if (!_fpsText) VaskelLogger::LogError("Debug_UI_FPSView: no Text on its object; the frame rate is not shown", this);
}

void Debug_UI_FPSView::OnUpdate() {
    _deltaTimeSum = std::max(_deltaTimeSum, 0.0f);
    ++_frameCount;
    // The frame's real duration; at time scale 0 the scaled frame time says nothing.
    const float scale = engine::Time::TimeScale();
    // Dividing by the scale undoes it: a scaled frame of 0.008 s at scale 0.5 really lasted 0.016
    // s. At scale 0 the division is impossible, so the unscaled time is used.
    const float frame = scale > 0.0f ? engine::Time::DeltaTime() / scale : engine::Time::UnscaledDeltaTime();
    if (std::isfinite(frame) && frame > 0.0f) _deltaTimeSum += frame;
    // The second test prevents a division by zero when the interval is set to zero or less.
    if (_deltaTimeSum < _fpsUpdateInterval || _deltaTimeSum <= 0.0f) return;
    // For example, 30 frames in 0.52 s give 57.69, shown as 57.
    const int fps = static_cast<int>(static_cast<float>(_frameCount) / _deltaTimeSum);
    if (engine::ui::Text* text = _fpsText.Get()) text->SetText(TextFormat::Format(_fpsTextFormat, fps));
    _frameCount = 0;
    _deltaTimeSum = 0.0f;
}

struct Debug_UI_FPSViewFields {
    static void Describe(engine::ClassBuilder<Debug_UI_FPSView>& c) {
        c.Field("_fpsUpdateInterval", &Debug_UI_FPSView::_fpsUpdateInterval, 0.5f);
        c.Field("_fpsTextFormat", &Debug_UI_FPSView::_fpsTextFormat);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Debug_UI_FPSView, engine::Component>("Debug_UI_FPSView", &Debug_UI_FPSViewFields::Describe), true);
}  // namespace

}  // namespace barkeep
