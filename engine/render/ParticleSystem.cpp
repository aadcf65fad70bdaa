/*
 * Ties a particle simulation to a scene object: it supplies the emission origin, steps the
 * simulation on each update and keeps the system in the render registry while enabled. Origin and
 * ParticleWorldPosition must agree on what space particle positions are in, and both decide it
 * from worldSpace.
 */
#include "engine/render/ParticleSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/internal/Registry.h"

namespace engine::render {

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(const ParticleSettings& settings, std::vector<ParticleBurst> bursts)
    : sim_(settings, std::move(bursts), false) {}

ParticleSystem::~ParticleSystem() { detail::RemoveKeepingOrder(detail::GetRegistry().particles, this); }

// Local-space particles start at zero, the object's own origin, and only get the transform when
// their world position is asked for, so they follow the object as it moves.
glm::vec3 ParticleSystem::Origin() const {
    return Settings().worldSpace ? GetTransform().Position() : glm::vec3(0.0f);
}

void ParticleSystem::Play() { sim_.Play(Origin()); }

void ParticleSystem::Stop(bool clear) { sim_.Stop(clear); }

void ParticleSystem::SetBurstCount(size_t index, int count) {
    // A bad index changes nothing and is logged with the number of bursts there are.
    if (!sim_.SetBurstCount(index, count))
        Log::Error("ParticleSystem.SetBurstCount: burst " + std::to_string(index) + " does not exist (" +
                       std::to_string(sim_.Bursts().size()) + " bursts)",
                   this);
}

glm::vec3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
    return Settings().worldSpace ? p.position : GetTransform().TransformPoint(p.position);
}

// Both tests are needed: after Stop(false) the system no longer plays, yet its live particles must
// go on ageing.
void ParticleSystem::Simulate(float deltaTime) {
    // Idle systems (most effects, most of the time) skip the world position and the simulation.
    if (!sim_.IsPlaying() && sim_.Particles().empty()) return;
    sim_.Simulate(deltaTime, Origin());
}

void ParticleSystem::OnEnable() {
    detail::AddUnique(detail::GetRegistry().particles, this);
    if (Settings().playOnEnable) Play();
}

// Clears the particles as well, so enabling the object again starts without leftovers.
void ParticleSystem::OnDisable() {
    detail::RemoveKeepingOrder(detail::GetRegistry().particles, this);
    Stop(true);
}

void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime()); }

}  // namespace engine::render
