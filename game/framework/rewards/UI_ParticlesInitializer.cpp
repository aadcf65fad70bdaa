/*
 * Resolves one play position when the component starts, then walks the configured list and asks
 * PlayableManager for the effect again for each repetition of each entry. The registration at the
 * end names the fields of the entry and of the component, so both can be filled from content as
 * well as through the setters.
 */
#include "game/framework/rewards/UI_ParticlesInitializer.h"

#include "engine/core/Transform.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/effects/PlayableParticles.h"

namespace barkeep {

void UI_ParticlesInitializer::OnStart() {
    const engine::Transform* at = _playPosition.Get();
    // Without a play position the effects play where this component sits.
    const glm::vec3 position = at ? at->Position() : GetTransform().Position();
    for (const PlayableIdAndCount& entry : _uiParticleIds) {
        for (int i = 0; i < entry.Count; ++i) {
            // Null without a pool or for an effect of another kind (the manager logs either).
            auto* particles = PlayableManager::GetPlayable<PlayablePooledUIParticleWithAudio>(entry.PlayableId);
            // Ends this entry alone: later entries still run, and a bad identifier with Count 5 is
            // logged once rather than five times.
            if (!particles) break;
            particles->PlayWithoutAudio(position);
        }
    }
}

struct UI_ParticlesInitializerFields {
    static void Entry(engine::ClassBuilder<PlayableIdAndCount>& c) {
        c.Field("PlayableId", &PlayableIdAndCount::PlayableId);
        c.Field("Count", &PlayableIdAndCount::Count, 0);
    }
    static void Describe(engine::ClassBuilder<UI_ParticlesInitializer>& c) {
        c.Field("_uiParticleIds", &UI_ParticlesInitializer::_uiParticleIds);
        c.Field("_playPosition", &UI_ParticlesInitializer::_playPosition);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<PlayableIdAndCount>("PlayableIdAndCount", &UI_ParticlesInitializerFields::Entry);
    engine::Register<UI_ParticlesInitializer, engine::Component>("UI_ParticlesInitializer",
                                                                 &UI_ParticlesInitializerFields::Describe);
    return true;
}();
}  // namespace

}  // namespace barkeep
