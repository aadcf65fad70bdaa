/*
 * Shows an alert text that slides up the screen in two moves, fading in during the first and out
 * around the second. Create keeps the text's own colour, Spawn forgets whether a colour was
 * chosen, the chained setters fill in the alert, and Play animates from the current position. The
 * second move is started by the completion of the first.
 */
#include "game/framework/effects/PlayableUIButtonAlert.h"

#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

namespace {
// A null group yields an inactive tween, which callers test before adding settings. The callbacks
// hold a handle, so a group destroyed during the fade is left alone.
engine::tween::Tween FadeGroup(engine::tween::TweenSystem& tweens, engine::ui::CanvasGroup* group, float endAlpha,
                               float duration) {
    if (!group) return {};
    engine::Handle<engine::ui::CanvasGroup> target(group);
    return tweens
        .To([target] { return target ? target.Get()->Alpha() : 0.0f; },
            [target](float alpha) {
                if (engine::ui::CanvasGroup* g = target.Get()) g->SetAlpha(alpha);
            },
            endAlpha, duration)
        .SetTarget(group->GetObject().Id());
}
}  // namespace

void PlayableUIButtonAlert::Create() {
    PlayablePooledObject::Create();
    // Read before any SetColor call can change it; this replaces whatever _defaultColor held when
    // a text is set.
    if (engine::ui::Text* text = _alertText.Get()) _defaultColor = text->GetColor();
}

void PlayableUIButtonAlert::Spawn() {
    PlayablePooledObject::Spawn();
    _colorSet = false;
}

PlayableUIButtonAlert& PlayableUIButtonAlert::SetColor(const engine::Color& color) {
    if (engine::ui::Text* text = _alertText.Get()) text->SetColor(color);
    _colorSet = true;
    return *this;
}

PlayableUIButtonAlert& PlayableUIButtonAlert::SetText(const std::string& text) {
    if (engine::ui::Text* label = _alertText.Get()) label->SetText(text);
    return *this;
}

// Writes the transform directly, with z at 0, and does not go through SetWorldPosition.
PlayableUIButtonAlert& PlayableUIButtonAlert::SetPosition(const glm::vec2& point) {
    GetTransform().SetPosition(glm::vec3(point, 0.0f));
    return *this;
}

void PlayableUIButtonAlert::Play() {
    // Without this a reused alert would show the colour chosen by its previous user.
    if (!_colorSet) SetColor(_defaultColor);
    const glm::vec3 p = GetTransform().Position();
    StartAnimation(glm::vec2(p.x, p.y));
}

// Scales a distance authored for DEFAULT_SCREEN_HEIGHT to the current screen: at twice that height
// 80 becomes 160. Multiplying by the float first avoids an integer division.
float PlayableUIButtonAlert::GetFixedByScreen(float value) const {
    return engine::ui::Screen::Height() * value / DEFAULT_SCREEN_HEIGHT;
}

void PlayableUIButtonAlert::StartAnimation(const glm::vec2& startValue) {
    engine::tween::TweenSystem* tweens = RequireTweens("PlayableUIButtonAlert");
    if (!tweens) return;
    if (engine::tween::Tween fadeIn = FadeGroup(*tweens, _fader.Get(), 1.0f, _fadeInTime); fadeIn.IsActive())
        fadeIn.SetEase(_fadeInEase).SetUpdate(true);

    // Both later targets count from this raised point, not from startValue. At the default height
    // and settings, a start at y 100 jumps to 180, moves to 230 and ends at 350.
    const glm::vec2 fixedStartPoint = startValue + glm::vec2(0.0f, GetFixedByScreen(_startUpValue));
    GetTransform().SetPosition(glm::vec3(fixedStartPoint, 0.0f));
    const engine::Handle<engine::SceneObject> self(GetObject());
    // Worked out now and captured, so the second move keeps the screen height that the first one
    // used.
    const float lastY = fixedStartPoint.y + GetFixedByScreen(_lastDesPointValue);
    engine::Handle<PlayableUIButtonAlert> alert(this);
    tweens->MoveY(self, fixedStartPoint.y + GetFixedByScreen(_firstDesPointValue), _firstDesDuration)
        .SetEase(_firstDesEase)
        .SetUpdate(true)
        .OnComplete([alert, lastY] {
            PlayableUIButtonAlert* a = alert.Get();
            engine::tween::TweenSystem* t = engine::tween::TweenSystem::Current();
            // The alert or the tween system may be gone by the time the first move completes, so
            // both are looked up again here.
            if (!a || !t) return;
            // Fade and last move carry the same delay, so they begin together. With the default
            // settings that is 0.2 for the first move, 0.25 of waiting and 0.7 of fading, 1.15 in
            // all. Nothing here releases the alert, so a lifetime has to be at least that long to
            // show the whole fade.
            if (engine::tween::Tween fadeOut = FadeGroup(*t, a->_fader.Get(), 0.0f, a->_fadeOutTime);
                fadeOut.IsActive())
                fadeOut.SetEase(a->_fadeOutEase).SetDelay(a->_delayOnMiddleWait).SetUpdate(true);
            t->MoveY(engine::Handle<engine::SceneObject>(a->GetObject()), lastY, a->_lastDesDuration)
                .SetEase(a->_lastDesEase)
                .SetDelay(a->_delayOnMiddleWait)
                .SetUpdate(true);
        });
}

struct PlayableUIButtonAlertFields {
    static void Describe(engine::ClassBuilder<PlayableUIButtonAlert>& c) {
        using A = PlayableUIButtonAlert;
        c.Field("_alertText", &A::_alertText);
        c.Field("_fader", &A::_fader);
        c.Field("_fadeInTime", &A::_fadeInTime, 0.2f);
        c.Field("_fadeInEase", &A::_fadeInEase, engine::Ease::OutSine);
        c.Field("_fadeOutTime", &A::_fadeOutTime, 0.7f);
        c.Field("_fadeOutEase", &A::_fadeOutEase, engine::Ease::OutQuint);
        // This and the two DesPoint values are distances at DEFAULT_SCREEN_HEIGHT;
        // GetFixedByScreen scales them when the animation starts.
        c.Field("_startUpValue", &A::_startUpValue, 80.0f);
        c.Field("_firstDesPointValue", &A::_firstDesPointValue, 50.0f);
        c.Field("_firstDesDuration", &A::_firstDesDuration, 0.2f);
        c.Field("_firstDesEase", &A::_firstDesEase, engine::Ease::OutSine);
        c.Field("_lastDesPointValue", &A::_lastDesPointValue, 170.0f);
        c.Field("_lastDesDuration", &A::_lastDesDuration, 0.5f);
        c.Field("_lastDesEase", &A::_lastDesEase, engine::Ease::OutQuint);
        c.Field("_delayOnMiddleWait", &A::_delayOnMiddleWait, 0.25f);
        c.Field("_defaultColor", &A::_defaultColor);
    }
};

namespace {
// The comma expression runs the registration during static initialization and then yields true for
// the constant.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<PlayableUIButtonAlert, PlayablePooledObject>("PlayableUIButtonAlert",
                                                                   &PlayableUIButtonAlertFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
