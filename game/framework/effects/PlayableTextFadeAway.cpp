/*
 * Floats a label upwards while it fades, as one tween sequence. The Play overloads set colour,
 * then text, then position, and end in the plain Play, which starts from wherever the label then
 * is. The end of the sequence does not release the instance; the base lifetime does, so it should
 * cover _duration.
 */
#include "game/framework/effects/PlayableTextFadeAway.h"

#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/framework/effects/GraphicFade.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void PlayableTextFadeAway::Spawn() {
    PlayablePooledObject::Spawn();
    // The last run left the label at _minAlpha; without this a reused one would start out faded.
    if (engine::ui::Text* text = _text.Get()) text->SetAlpha(_maxAlpha);
}

void PlayableTextFadeAway::Play() {
    engine::tween::TweenSystem* tweens = RequireTweens("PlayableTextFadeAway");
    if (!tweens) return;
    // The target is absolute: from height 2.0 with _movementY 1.0 the label rises to 3.0.
    engine::tween::Tween rise = MoveWorldHeight(WorldPosition().y + _movementY, _duration);
    if (!rise.IsActive()) return;
    engine::tween::Sequence sequence = tweens->NewSequence();
    sequence.Append(rise.SetEase(_ease));
    JoinActive(sequence, FadeGraphic(*tweens, _text.Get(), _minAlpha, _duration));
    sequence.SetTarget(GetObject().Id());
}

void PlayableTextFadeAway::Play(const glm::vec3& worldPos) {
    SetWorldPosition(worldPos);
    Play();
}

void PlayableTextFadeAway::Play(const glm::vec3& worldPos, const std::string& text) {
    if (engine::ui::Text* label = _text.Get()) label->SetText(text);
    Play(worldPos);
}

// The colour replaces the alpha that Spawn set, so one with alpha 0.5 starts the label at 0.5,
// whatever _maxAlpha says.
void PlayableTextFadeAway::Play(const glm::vec3& worldPos, const std::string& text, const engine::Color& color) {
    if (engine::ui::Text* label = _text.Get()) label->SetColor(color);
    Play(worldPos, text);
}

struct PlayableTextFadeAwayFields {
    static void Describe(engine::ClassBuilder<PlayableTextFadeAway>& c) {
        using P = PlayableTextFadeAway;
        c.Field("_text", &P::_text);
        c.Field("_movementY", &P::_movementY, 1.0f);
        c.Field("_duration", &P::_duration, 1.0f);
        c.Field("_minAlpha", &P::_minAlpha, 0.0f);
        c.Field("_maxAlpha", &P::_maxAlpha, 1.0f);
        c.Field("_ease", &P::_ease, engine::Ease::Linear);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<PlayableTextFadeAway, PlayablePooledObject>("PlayableTextFadeAway",
                                                                  &PlayableTextFadeAwayFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
