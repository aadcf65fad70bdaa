/*
 * Forwards a designer event to PlayableManager with an effect id and a position.
 */
#include "game/framework/effects/PlayableEffect.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/effects/PlayableManager.h"

namespace barkeep {

void PlayableEffect::Play() {
    // Looked up on each call, so the effect follows a point that has moved, and falls back to this
    // object's own transform when the handle gives null.
    const engine::Transform* point = _playablePoint.Get();
    PlayableManager::PlayAtPosition(_playableId, (point ? *point : GetTransform()).Position());
}

struct PlayableEffectFields {
    static void Describe(engine::ClassBuilder<PlayableEffect>& c) {
        c.Field("_playablePoint", &PlayableEffect::_playablePoint);
        c.Field("_playableId", &PlayableEffect::_playableId);
        c.Method("Play", &PlayableEffect::Play);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<PlayableEffect, engine::Component>("PlayableEffect", &PlayableEffectFields::Describe), true);
}  // namespace

}  // namespace barkeep
