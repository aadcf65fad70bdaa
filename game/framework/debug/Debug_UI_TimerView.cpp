/*
 * Rewrites two labels on every update from two engine clocks, the time since startup and the time
 * since the scene load. TextFormat::Time() turns each into text by TIME_FORMAT, and a fixed prefix
 * goes in front. No time is kept here, so a skipped update only delays the display.
 */
#include "game/framework/debug/Debug_UI_TimerView.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "game/framework/formatting/TextFormat.h"

namespace barkeep {

void Debug_UI_TimerView::SetLabels(engine::ui::Text* applicationTime, engine::ui::Text* currentLevelTime) {
    _applicationTimeText = applicationTime;
    _currentLevelTimeText = currentLevelTime;
}

void Debug_UI_TimerView::OnUpdate() {
    // Each label is tested on its own, so a missing one does not stop the other.
    if (engine::ui::Text* text = _applicationTimeText.Get())
        text->SetText("Total Time: " + TextFormat::Time(engine::Time::RealTimeSinceStartup(), TIME_FORMAT));
    if (engine::ui::Text* text = _currentLevelTimeText.Get())
        text->SetText("Level Time: " + TextFormat::Time(engine::Time::TimeSinceSceneLoad(), TIME_FORMAT));
}

struct Debug_UI_TimerViewFields {
    static void Describe(engine::ClassBuilder<Debug_UI_TimerView>& c) {
        c.Field("_applicationTimeText", &Debug_UI_TimerView::_applicationTimeText);
        c.Field("_currentLevelTimeText", &Debug_UI_TimerView::_currentLevelTimeText);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Debug_UI_TimerView, engine::Component>("Debug_UI_TimerView", &Debug_UI_TimerViewFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
