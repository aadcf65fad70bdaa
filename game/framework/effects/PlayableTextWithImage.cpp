/*
 * Floats a label and its icon up together while both fade, and registers the animated class along
 * with its template base. Play takes the current height as its start, so the chained position
 * setters must come before it. Label and icon are each optional, and the rise runs without them.
 */
#include "game/framework/effects/PlayableTextWithImage.h"

#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/effects/GraphicFade.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void PlayableTextWithImageAnimation::Play() {
    engine::tween::TweenSystem* tweens = RequireTweens("PlayableTextWithImageAnimation");
    if (!tweens) return;
    engine::tween::Tween rise = MoveWorldHeight(WorldPosition().y + _movementY, _duration);
    if (!rise.IsActive()) return;
    engine::tween::Sequence sequence = tweens->NewSequence();
    sequence.Append(rise.SetEase(_ease));
    if (engine::ui::Text* text = _text.Get()) {
        // Set at play time, so a reused instance does not begin at the _endAlpha of its last run.
        // It also overrides an alpha given through SetColor.
        text->SetAlpha(_startAlpha);
        JoinActive(sequence, FadeGraphic(*tweens, text, _endAlpha, _duration));
    }
    if (engine::ui::Image* icon = _icon.Get()) {
        icon->SetAlpha(_startAlpha);
        JoinActive(sequence, FadeGraphic(*tweens, icon, _endAlpha, _duration));
    }
    sequence.SetTarget(GetObject().Id());
}

// The class templates befriend this struct for the same T, which is how it reaches their protected
// and private fields.
template <class T>
struct PlayableTextWithImageFields {
    static void Base(engine::ClassBuilder<PlayablePooledTextWithImageBase<T>>& c) {
        using B = PlayablePooledTextWithImageBase<T>;
        c.Field("_text", &B::_text);
        c.Field("_icon", &B::_icon);
    }
    // Names the class itself instead of T, so it works only in the specialization for
    // PlayableTextWithImageAnimation, the one that class befriends.
    static void Animation(engine::ClassBuilder<PlayableTextWithImageAnimation>& c) {
        using A = PlayableTextWithImageAnimation;
        c.Field("_movementY", &A::_movementY, 1.0f);
        c.Field("_duration", &A::_duration, 1.0f);
        c.Field("_endAlpha", &A::_endAlpha, 0.0f);
        c.Field("_startAlpha", &A::_startAlpha, 1.0f);
        c.Field("_ease", &A::_ease, engine::Ease::Linear);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    using Base = PlayablePooledTextWithImageBase<PlayableTextWithImageAnimation>;
    using Fields = PlayableTextWithImageFields<PlayableTextWithImageAnimation>;
    // The base is a template, so its registered name is built from the template's name and its
    // argument. Another T would need its own registration of the base.
    engine::Register<Base, PlayablePooledObject>(
        engine::GenericName("PlayablePooledTextWithImageBase", {"PlayableTextWithImageAnimation"}), &Fields::Base);
    engine::Register<PlayableTextWithImageAnimation, Base>("PlayableTextWithImageAnimation", &Fields::Animation);
    return true;
}();
}  // namespace

}  // namespace barkeep
