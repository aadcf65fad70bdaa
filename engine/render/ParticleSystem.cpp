#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/internal/Registry.h"

namespace engine::render {
namespace {
// Particles draw from their own generator so effects never change the game's random sequence.
uint32_t NextSeed() {
    static uint32_t seed = 12345u;
    seed = seed * 1664525u + 1013904223u;
    return seed | 1u;
}
}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(const ParticleSettings& settings, std::vector<ParticleBurst> bursts)
    : settings_(settings), bursts_(std::move(bursts)), random_(NextSeed()) {}

ParticleSystem::~ParticleSystem() { detail::RemoveKeepingOrder(detail::GetRegistry().particles, this); }

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    fired_.assign(bursts_.size(), false);
    Simulate(0.0f);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::SetBurstCount(size_t index, int count) {
    if (index >= bursts_.size()) {
        Log::Error("ParticleSystem.SetBurstCount: burst " + std::to_string(index) + " does not exist (" +
                       std::to_string(bursts_.size()) + " bursts)",
                   this);
        return;
    }
    bursts_[index].count = std::max(0, count);
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    glm::vec3 origin = settings_.worldSpace ? GetTransform().Position() : glm::vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        glm::vec3 dir;
        do {
            dir = {unit(random_), unit(random_), unit(random_)};
        } while (glm::dot(dir, dir) > 1.0f || glm::dot(dir, dir) < 1e-4f);
        Particle p;
        p.position = origin;
        p.velocity = glm::normalize(dir) * settings_.speed;
        p.lifetime = std::max(settings_.lifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity.y -= settings_.gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        cycleTime_ += deltaTime;
        if (fired_.size() != bursts_.size()) fired_.resize(bursts_.size(), false);
        for (size_t i = 0; i < bursts_.size(); ++i) {
            if (!fired_[i] && bursts_[i].time <= cycleTime_) {
                fired_[i] = true;
                Emit(bursts_[i].count);
            }
        }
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

Color ParticleSystem::ParticleColor(const Particle& p) const {
    Color c = settings_.color;
    if (settings_.fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    if (!settings_.fadeOut) return settings_.size;
    return settings_.size * std::clamp(1.0f - 0.5f * p.age / p.lifetime, 0.0f, 1.0f);
}

glm::vec3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
    return settings_.worldSpace ? p.position : GetTransform().TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
    detail::AddUnique(detail::GetRegistry().particles, this);
    if (settings_.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    detail::RemoveKeepingOrder(detail::GetRegistry().particles, this);
    Stop(true);
}

void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime()); }

}  // namespace engine::render
