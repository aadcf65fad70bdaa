/*
 * Moves particles and fires bursts on a repeating or single cycle. Play resets the cycle and runs
 * a zero-length step; after that the owner must call Simulate regularly, even after Stop, for the
 * remaining particles to age and vanish. emitting_ covers the burst cycle, while playing_ normally
 * lasts until the final particle has died.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {
// Particles draw from their own generator so effects never change the game's random sequence.
uint32_t NextSeed() {
    static uint32_t seed = 12345u;
    seed = seed * 1664525u + 1013904223u;
    // Forcing the low bit keeps the returned seed from being 0; the stored state stays unmodified.
    return seed | 1u;
}
}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings, std::vector<ParticleBurst> bursts,
                                       bool planar)
    : settings_(settings), bursts_(std::move(bursts)), random_(NextSeed()), planar_(planar) {}

void ParticleSimulation::Play(const glm::vec3& origin) {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    // Re-arms every burst. Particles left from an earlier run are kept.
    fired_.assign(bursts_.size(), false);
    Simulate(0.0f, origin);
}

void ParticleSimulation::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

bool ParticleSimulation::SetBurstCount(size_t index, int count) {
    if (index >= bursts_.size()) return false;
    bursts_[index].count = std::max(0, count);
    return true;
}

void ParticleSimulation::Emit(int count, const glm::vec3& origin) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        glm::vec3 dir;
        // Draws points in a cube (a square when planar) and keeps those inside the unit sphere, so
        // directions come out even instead of crowding towards the corners. Points close to the
        // centre are redrawn because they cannot be normalised reliably.
        do {
            dir = {unit(random_), unit(random_), planar_ ? 0.0f : unit(random_)};
        } while (glm::dot(dir, dir) > 1.0f || glm::dot(dir, dir) < 1e-4f);
        Particle p;
        p.position = origin;
        p.velocity = glm::normalize(dir) * settings_.speed;
        // The floor keeps age / lifetime from dividing by zero when the colour and size are
        // computed.
        p.lifetime = std::max(settings_.lifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSimulation::Simulate(float deltaTime, const glm::vec3& origin) {
    // Existing particles move before bursts fire, so new ones are first seen at the origin with
    // age 0. Velocity changes before position: from rest, gravity 10 and a step of 0.1 give -1 and
    // a move of -0.1.
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity.y -= settings_.gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        cycleTime_ += deltaTime;
        // SetBursts may have changed the number of bursts mid-cycle; flags stay with their index
        // and added bursts start unfired.
        if (fired_.size() != bursts_.size()) fired_.resize(bursts_.size(), false);
        for (size_t i = 0; i < bursts_.size(); ++i) {
            if (!fired_[i] && bursts_[i].time <= cycleTime_) {
                fired_[i] = true;
                Emit(bursts_[i].count, origin);
            }
        }
        // Checked after firing, so a burst timed exactly at the duration still goes off. When
        // looping, the excess carries over: 1.25 s into a 1 s cycle continues at 0.25 s.
        if (cycleTime_ >= settings_.duration) {
            if (settings_.looping) {
                cycleTime_ = std::fmod(cycleTime_, std::max(settings_.duration, 1e-3f));
                fired_.assign(bursts_.size(), false);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSimulation::ParticleColor(const Particle& p) const {
    Color c = settings_.color;
    if (settings_.fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

// Size shrinks linearly to half, not to nothing, by the end of life: 0.2 at birth is 0.15 halfway
// through.
float ParticleSimulation::ParticleSize(const Particle& p) const {
    if (!settings_.fadeOut) return settings_.size;
    return settings_.size * std::clamp(1.0f - 0.5f * p.age / p.lifetime, 0.0f, 1.0f);
}

}  // namespace engine::render
