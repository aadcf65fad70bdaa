#pragma once
// Billboard particle bursts simulated on the CPU (works headless); the renderer draws the live
// particles as camera-facing quads. Each burst emits `count` particles at `time` seconds after
// Play; particles fly out in random directions at `speed`, shrink and fade over their lifetime.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine::render {

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    bool playOnEnable = true;
    float lifetime = 1.0f;
    float speed = 2.0f;
    float size = 0.2f;       // world units at birth
    float gravity = 0.0f;    // units/s^2 downwards
    Color color = Color::White();
    bool fadeOut = true;     // alpha and size fall to 0 over the lifetime
    bool worldSpace = true;  // particles stay where they were emitted when the object moves
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    explicit ParticleSystem(const ParticleSettings& settings, std::vector<ParticleBurst> bursts = {{0.0f, 10}});
    ~ParticleSystem() override;

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }

    // Starts (or restarts) the emission cycle; the bursts due at time 0 emit at once.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear` is set.
    void Stop(bool clear = false);
    // True from Play until Stop, or until a non-looping cycle has ended and its particles died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }

    size_t BurstCount() const { return bursts_.size(); }
    // Sets burst i to a constant count; an index out of range is logged and ignored.
    void SetBurstCount(size_t index, int count);
    void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }

    // Live particles (positions in world space, or local to the object when not worldSpace).
    const std::vector<Particle>& Particles() const { return particles_; }
    size_t AliveCount() const { return particles_.size(); }
    // Colour and size of a live particle after fading.
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;
    glm::vec3 ParticleWorldPosition(const Particle& p) const;

    // Advances the simulation; OnUpdate calls it with the scaled frame time.
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Emit(int count);

    ParticleSettings settings_;
    std::vector<ParticleBurst> bursts_;
    std::vector<Particle> particles_;
    std::vector<bool> fired_;
    std::minstd_rand random_;
    float cycleTime_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine::render
