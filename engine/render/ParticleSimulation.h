#pragma once
// The CPU simulation behind particle bursts, shared by world particle systems and UI particle
// systems. Each burst emits `count` particles at `time` seconds after Play; particles fly out in
// random directions at `speed`, fall with gravity, and shrink and fade over their lifetime.
// Positions are in the owner's space (world or local units); the owner passes the emission
// origin in that space.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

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
    float size = 0.2f;       // units at birth (world units, or canvas units in the UI)
    float gravity = 0.0f;    // units/s^2 downwards (-y)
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

class ParticleSimulation {
public:
    // Planar simulations emit in the x/y plane only (UI particles); others in every direction.
    ParticleSimulation(const ParticleSettings& settings, std::vector<ParticleBurst> bursts, bool planar);

    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }

    // Starts (or restarts) the emission cycle; the bursts due at time 0 emit at `origin` at once.
    void Play(const glm::vec3& origin);
    // Stops emitting; live particles finish their lives unless `clear` is set.
    void Stop(bool clear);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }

    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
    // Sets burst i to a constant count (negative counts emit nothing); false when out of range.
    bool SetBurstCount(size_t index, int count);

    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and size of a live particle after fading.
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;

    // Ages, moves and removes particles, then fires the bursts that came due (at `origin`).
    void Simulate(float deltaTime, const glm::vec3& origin);

private:
    void Emit(int count, const glm::vec3& origin);

    ParticleSettings settings_;
    std::vector<ParticleBurst> bursts_;
    std::vector<Particle> particles_;
    std::vector<bool> fired_;
    std::minstd_rand random_;
    float cycleTime_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool planar_ = false;
};

}  // namespace engine::render
