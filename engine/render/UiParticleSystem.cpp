/*
 * Runs a particle simulation inside a UI graphic and turns its live particles into tinted,
 * textured quads. Enabling can start the emission and each update advances it by the frame time,
 * while Populate only reads the simulation to fill the draw builder. Play and Simulate both look
 * up the rectangle's centre afresh, so the simulation is given the current origin even after a
 * layout change.
 */
#include "engine/render/UiParticleSystem.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawBuilder.h"

namespace engine::render {
namespace {
ParticleSettings UiDefaults() {
    ParticleSettings s;
    s.speed = 300.0f;
    s.size = 30.0f;
    s.worldSpace = false;
    return s;
}
}  // namespace

UiParticleSystem::UiParticleSystem() : UiParticleSystem(UiDefaults()) {}

UiParticleSystem::UiParticleSystem(const ParticleSettings& settings, std::vector<ParticleBurst> bursts)
    : sim_(settings, std::move(bursts), true) {
    SetRaycastTarget(false);
}

// Falls back to the local origin when there is no rectangle, so playing and simulating still work.
glm::vec3 UiParticleSystem::Origin() const {
    const ui::RectTransform* rect = Rect();
    if (!rect) return glm::vec3(0.0f);
    glm::vec2 centre = rect->Rect().Center();
    return {centre.x, centre.y, 0.0f};
}

void UiParticleSystem::Play() { sim_.Play(Origin()); }

void UiParticleSystem::Stop(bool clear) { sim_.Stop(clear); }

void UiParticleSystem::SetBurstCount(size_t index, int count) {
    if (!sim_.SetBurstCount(index, count))
        Log::Error("UiParticleSystem.SetBurstCount: burst " + std::to_string(index) + " does not exist (" +
                       std::to_string(sim_.Bursts().size()) + " bursts)",
                   this);
}

void UiParticleSystem::Simulate(float deltaTime) { sim_.Simulate(deltaTime, Origin()); }

void UiParticleSystem::Populate(ui::UiDrawBuilder& builder) const {
    // Leaves before a texture is set, so an idle system doesn't touch the builder.
    if (sim_.Particles().empty()) return;
    if (sprite_.empty())
        builder.SetTexture(ui::UiTexture::White);
    else
        builder.SetTexture(ui::UiTexture::Sprite, sprite_);
    const glm::vec4 tint = DrawColor();
    // Texture rows run top to bottom, local y runs up: corners bottom-left, top-left, top-right,
    // bottom-right take uvs (0,1), (0,0), (1,0), (1,1).
    const std::array<glm::vec2, 4> uvs{glm::vec2{0, 1}, glm::vec2{0, 0}, glm::vec2{1, 0}, glm::vec2{1, 1}};
    for (const Particle& p : sim_.Particles()) {
        float half = sim_.ParticleSize(p) * 0.5f;
        // Written as a negated test so that a NaN size is skipped along with zero and negative
        // ones.
        if (!(half > 0.0f)) continue;
        Color c = sim_.ParticleColor(p);
        // Channels multiply: a particle alpha of 0.5 under a tint alpha of 0.5 draws at 0.25.
        glm::vec4 color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        if (!(color.a > 0.0f)) continue;
        glm::vec2 at{p.position.x, p.position.y};
        // The corner order must match uvs, or the sprite appears turned or mirrored.
        builder.AddQuad({at + glm::vec2{-half, -half}, at + glm::vec2{-half, half}, at + glm::vec2{half, half},
                         at + glm::vec2{half, -half}},
                        uvs, color);
    }
}

void UiParticleSystem::OnEnable() {
    if (Settings().playOnEnable) Play();
}

// Clears live particles too, so none are left over when the graphic is enabled again.
void UiParticleSystem::OnDisable() { Stop(true); }

void UiParticleSystem::OnUpdate() { Simulate(unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine::render
