#pragma once
// Particle bursts inside the UI: a graphic on a UI object whose particles its canvas draws in the
// UI pass, in child order like any other graphic, starting from the centre of its rectangle.
// Speed, size and gravity are in the rectangle's local (canvas) units, y up; particles fly in
// the screen plane and move with the rectangle (the worldSpace setting does not apply). A
// particle's colour is its faded settings colour times the graphic's colour and tint. Particles
// are drawn with a sprite, by default the renderer's built-in soft round dot. The graphic is not
// a raycast target, so bursts never swallow presses.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ParticleSimulation.h"
#include "engine/ui/Graphic.h"

namespace engine::render {

// Sprite name of the soft round dot the renderer provides without any content file.
inline constexpr std::string_view kSoftDotSprite = "engine:soft-dot";

class UiParticleSystem : public ui::Graphic {
public:
    // Settings sized for the UI: 30-unit particles flying at 300 units per second.
    UiParticleSystem();
    explicit UiParticleSystem(const ParticleSettings& settings, std::vector<ParticleBurst> bursts = {{0.0f, 10}});

    ParticleSettings& Settings() { return sim_.Settings(); }
    const ParticleSettings& Settings() const { return sim_.Settings(); }

    // Starts (or restarts) the emission cycle; the bursts due at time 0 emit at once.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear` is set.
    void Stop(bool clear = false);
    bool IsPlaying() const { return sim_.IsPlaying(); }
    bool IsEmitting() const { return sim_.IsEmitting(); }

    size_t BurstCount() const { return sim_.Bursts().size(); }
    // Sets burst i to a constant count; an index out of range is logged and ignored.
    void SetBurstCount(size_t index, int count);
    void SetBursts(std::vector<ParticleBurst> bursts) { sim_.SetBursts(std::move(bursts)); }
    const std::vector<ParticleBurst>& Bursts() const { return sim_.Bursts(); }

    // Live particles, positions in the rectangle's local units.
    const std::vector<Particle>& Particles() const { return sim_.Particles(); }
    size_t AliveCount() const { return sim_.Particles().size(); }

    // Content path of the particle sprite; empty draws plain squares.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    // Simulates on real time, so effects keep moving while the game is paused (time scale 0).
    bool UsesUnscaledTime() const { return unscaledTime_; }
    void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Advances the simulation; OnUpdate calls it with the frame time.
    void Simulate(float deltaTime);

    void Populate(ui::UiDrawBuilder& builder) const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    glm::vec3 Origin() const;

    ParticleSimulation sim_;
    std::string sprite_{kSoftDotSprite};
    bool unscaledTime_ = false;
};

}  // namespace engine::render
