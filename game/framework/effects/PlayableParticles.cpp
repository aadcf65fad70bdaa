/*
 * Starts particle bursts for pooled effects, in the world or on a UI canvas, and pairs some of
 * them with a sound. Create silences the system, spawning only activates the object, and the burst
 * begins when Play is called. The particle systems are reached through handles checked at each
 * use, so an instance with none set logs an error in Create and later still plays its sound.
 */
#include "game/framework/effects/PlayableParticles.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/UiParticleSystem.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void PlayablePooledParticleSystem::Create() {
    PlayablePooledObject::Create();
    if (engine::render::ParticleSystem* p = particles.Get()) {
        // Spawn activates the object, so with this left on a burst would start before the caller
        // has placed the effect.
        p->Settings().playOnEnable = false;
        p->Stop(true);  // a template system that played on its first enable starts quiet
    } else {
        VaskelLogger::LogError("PlayablePooledParticleSystem: no particle system is set", this);
    }
}

void PlayablePooledParticleSystem::Play() {
    if (engine::render::ParticleSystem* p = particles.Get()) p->Play();
}

// The position is read at the moment of the call, so the effect must be placed before Play.
void PlayablePooledParticleWithAudio::Play() {
    PlayablePooledParticleSystem::Play();
    AudioManager::PlayAtPosition(_playableAudioId, GetTransform().Position());
}

void PlayablePooledUIParticleWithAudio::Create() {
    PlayablePooledObject::Create();
    if (engine::render::UiParticleSystem* p = _uiParticleSystem.Get()) {
        p->Settings().playOnEnable = false;
        p->Stop(true);
    } else {
        VaskelLogger::LogError("PlayablePooledUIParticleWithAudio: no UI particle system is set", this);
    }
}

void PlayablePooledUIParticleWithAudio::PlayParticles() {
    if (engine::render::UiParticleSystem* p = _uiParticleSystem.Get()) {
        p->Stop();
        p->Play();
    }
}

// Unlike the world variant, the sound is started without a position.
void PlayablePooledUIParticleWithAudio::Play() {
    PlayParticles();
    AudioManager::Play(_playableAudioId);
}

void PlayablePooledUIParticleWithAudio::PlayWithoutAudio(const glm::vec3& position) {
    SetWorldPosition(position);
    PlayParticles();
}

struct PlayableParticlesFields {
    static void Particle(engine::ClassBuilder<PlayablePooledParticleSystem>& c) {
        c.Field("particles", &PlayablePooledParticleSystem::particles);
    }
    // Lists only the field this class adds; particles belongs to the base class's description.
    static void ParticleWithAudio(engine::ClassBuilder<PlayablePooledParticleWithAudio>& c) {
        c.Field("_playableAudioId", &PlayablePooledParticleWithAudio::_playableAudioId);
    }
    static void UiParticle(engine::ClassBuilder<PlayablePooledUIParticleWithAudio>& c) {
        c.Field("_uiParticleSystem", &PlayablePooledUIParticleWithAudio::_uiParticleSystem);
        c.Field("_playableAudioId", &PlayablePooledUIParticleWithAudio::_playableAudioId);
    }
};

namespace {
// The constant exists to run this lambda during static initialization. The base particle class is
// registered ahead of the class derived from it.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<PlayablePooledParticleSystem, PlayablePooledObject>("PlayablePooledParticleSystem",
                                                                         &PlayableParticlesFields::Particle);
    engine::Register<PlayablePooledParticleWithAudio, PlayablePooledParticleSystem>(
        "PlayablePooledParticleWithAudio", &PlayableParticlesFields::ParticleWithAudio);
    engine::Register<PlayablePooledUIParticleWithAudio, PlayablePooledObject>("PlayablePooledUIParticleWithAudio",
                                                                              &PlayableParticlesFields::UiParticle);
    return true;
}();
}  // namespace

}  // namespace barkeep
