#pragma once
// Billboard particle bursts in the world, simulated on the CPU (works headless); the renderer
// draws the live particles as camera-facing quads. See ParticleSimulation.h for bursts and
// settings; UiParticleSystem is the same inside a UI rectangle.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/ParticleSimulation.h"

namespace engine::render {

class ParticleSystem : public Component {
public:
    ParticleSystem();
    explicit ParticleSystem(const ParticleSettings& settings, std::vector<ParticleBurst> bursts = {{0.0f, 10}});
    ~ParticleSystem() override;

    ParticleSettings& Settings() { return sim_.Settings(); }
    const ParticleSettings& Settings() const { return sim_.Settings(); }

    // Starts (or restarts) the emission cycle; the bursts due at time 0 emit at once.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear` is set.
    void Stop(bool clear = false);
    // True from Play until Stop, or until a non-looping cycle has ended and its particles died.
    bool IsPlaying() const { return sim_.IsPlaying(); }
    bool IsEmitting() const { return sim_.IsEmitting(); }

    size_t BurstCount() const { return sim_.Bursts().size(); }
    // Sets burst i to a constant count; an index out of range is logged and ignored.
    void SetBurstCount(size_t index, int count);
    void SetBursts(std::vector<ParticleBurst> bursts) { sim_.SetBursts(std::move(bursts)); }
    const std::vector<ParticleBurst>& Bursts() const { return sim_.Bursts(); }

    // Live particles (positions in world space, or local to the object when not worldSpace).
    const std::vector<Particle>& Particles() const { return sim_.Particles(); }
    size_t AliveCount() const { return sim_.Particles().size(); }
    // Colour and size of a live particle after fading.
    Color ParticleColor(const Particle& p) const { return sim_.ParticleColor(p); }
    float ParticleSize(const Particle& p) const { return sim_.ParticleSize(p); }
    glm::vec3 ParticleWorldPosition(const Particle& p) const;

    // Advances the simulation; OnUpdate calls it with the scaled frame time.
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    glm::vec3 Origin() const;

    ParticleSimulation sim_;
};

}  // namespace engine::render
