/*
 * Serves a fight's place in the level: where the fighters stand, the timer and the particle
 * effect. The spots are read from the children of _fightingPoint at each call, so child order
 * decides which is 0 and which is 1. The fighting flag, the effect and the timer are switched
 * separately, and none of them changes another. A missing timer or effect is skipped silently,
 * while a missing spot is logged.
 */
#include "game/bar/fighting/FightingPoint.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/bar/timerview/UI_TimerView.h"

namespace barkeep {

engine::Transform* FightingPoint::GetFightingPosition(int index) const {
    engine::Transform* spots = _fightingPoint.Get();
    // With no parent set, this object's own children serve as the spots. The cast is needed
    // because a const method hands out a transform that callers may change.
    if (!spots) spots = &const_cast<FightingPoint*>(this)->GetTransform();
    const auto& children = spots->Children();
    if (index < 0 || static_cast<size_t>(index) >= children.size()) {
        engine::Log::Error("FightingPoint: no fighter's spot " + std::to_string(index) + "; the point itself is used",
                           this);
        // The fallback is the spots' parent, which is this object only when _fightingPoint is
        // unset.
        return spots;
    }
    return children[static_cast<size_t>(index)];
}

// Height is ignored, so a fighter on another level still gets the spot nearer on the ground.
// Squared distances are enough for comparing: from the origin, spots at (1, 0, 0) and (0, 0, 2)
// give 1 and 4, so index becomes 0.
engine::Transform* FightingPoint::GetFightingPosition(const glm::vec3& position, int& index) const {
    engine::Transform* first = GetFightingPosition(0);
    engine::Transform* second = GetFightingPosition(1);
    auto flat = [&position](const engine::Transform* t) {
        const glm::vec3 d = t->Position() - position;
        return d.x * d.x + d.z * d.z;
    };
    index = flat(second) < flat(first) ? 1 : 0;
    return index == 0 ? first : second;
}

// Repeating the same status leaves the effect alone, as Play and Stop are called only on a real
// change.
void FightingPoint::SetFightingParticleStatus(bool on) {
    engine::render::ParticleSystem* particle = _fightingParticle.Get();
    if (!particle) return;
    if (on && !particle->IsPlaying()) particle->Play();
    if (!on && particle->IsPlaying()) particle->Stop();
}

void FightingPoint::ActivateTimer(bool on) {
    UI_TimerView* view = _fightingTimerView.Get();
    if (!view) return;
    view->SetActiveObject(on);
    // Clears the fill left from an earlier fight, without smoothing, so the timer does not slide
    // down from its old value.
    if (on) view->UpdateFillAmount(0.0f, false);
}

void FightingPoint::UpdateTimerValue(float value, bool smooth) {
    if (UI_TimerView* view = _fightingTimerView.Get()) view->UpdateFillAmount(value, smooth);
}

UI_TimerView* FightingPoint::TimerView() const { return _fightingTimerView.Get(); }
engine::render::ParticleSystem* FightingPoint::Particle() const { return _fightingParticle.Get(); }

void FightingPoint::Configure(engine::Transform* spotsParent, UI_TimerView* timerView,
                              engine::render::ParticleSystem* particle) {
    _fightingPoint = spotsParent;
    _fightingTimerView = timerView;
    _fightingParticle = particle;
}

struct FightingPointFields {
    static void Describe(engine::ClassBuilder<FightingPoint>& c) {
        c.Field("_fightingTimerView", &FightingPoint::_fightingTimerView);
        c.Field("_fightingPoint", &FightingPoint::_fightingPoint);
        c.Field("_fightingParticle", &FightingPoint::_fightingParticle);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<FightingPoint, engine::Component>("FightingPoint", &FightingPointFields::Describe), true);
}  // namespace

}  // namespace barkeep
