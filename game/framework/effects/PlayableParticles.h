#pragma once
// Particle bursts as pooled effects.
//
//   PlayablePooledParticleSystem       plays its world particle system
//   PlayablePooledParticleWithAudio    the same, then its sound at its position
//   PlayablePooledUIParticleWithAudio  restarts a UI particle burst, then its sound
//
// The playable decides when its particles play, so a template's systems never play on enable.
// Sounds go through AudioManager (an empty id plays nothing).

#include <string>

#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/UiParticleSystem.h"
#include "game/framework/effects/PlayablePooledObject.h"

namespace barkeep {

struct PlayableParticlesFields;

class PlayablePooledParticleSystem : public PlayablePooledObject {
public:
    void Create() override;
    void Play() override;
    engine::render::ParticleSystem* Particles() const { return particles.Get(); }

protected:
    friend struct PlayableParticlesFields;
    engine::Handle<engine::render::ParticleSystem> particles;
};

class PlayablePooledParticleWithAudio : public PlayablePooledParticleSystem {
public:
    void Play() override;

private:
    friend struct PlayableParticlesFields;
    std::string _playableAudioId;
};

class PlayablePooledUIParticleWithAudio : public PlayablePooledObject {
public:
    void Create() override;
    void Play() override;
    // Stops, then restarts the UI emission: a burst starts again from its beginning.
    void PlayParticles();
    // Moves to the position and plays the particles only.
    void PlayWithoutAudio(const glm::vec3& position);
    engine::render::UiParticleSystem* Particles() const { return _uiParticleSystem.Get(); }

private:
    friend struct PlayableParticlesFields;
    engine::Handle<engine::render::UiParticleSystem> _uiParticleSystem;
    std::string _playableAudioId;
};

}  // namespace barkeep
