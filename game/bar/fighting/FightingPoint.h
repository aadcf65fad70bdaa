#pragma once
// The spot where fights at a table (or a toilets complex) take place: two fighters' spots
// (children 0 and 1 of _fightingPoint), a timer showing how far the kicks that end the fight have
// got, and an effect played while the fight is on. InFighting is true from the start of a fight
// until its final kick.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"

namespace engine::render {
class ParticleSystem;
}

namespace barkeep {

class UI_TimerView;

class FightingPoint : public engine::Component {
public:
    bool InFighting = false;

    // Spot `index` (0 or 1); the point itself when the spot is missing (logged).
    engine::Transform* GetFightingPosition(int index) const;
    // The spot nearer to `position` (the first on a tie), and its index.
    engine::Transform* GetFightingPosition(const glm::vec3& position, int& index) const;
    void SetFighingStatus(bool inFighting) { InFighting = inFighting; }
    // Plays the effect when on and not playing; stops it when off and playing.
    void SetFightingParticleStatus(bool on);
    // Shows (fill 0 at once) or hides the timer.
    void ActivateTimer(bool on);
    void UpdateTimerValue(float value, bool smooth);

    UI_TimerView* TimerView() const;
    engine::render::ParticleSystem* Particle() const;

    void Configure(engine::Transform* spotsParent, UI_TimerView* timerView, engine::render::ParticleSystem* particle);

private:
    friend struct FightingPointFields;
    engine::Handle<UI_TimerView> _fightingTimerView;
    engine::TransformRef _fightingPoint;
    engine::Handle<engine::render::ParticleSystem> _fightingParticle;
};

}  // namespace barkeep
