/*
 * Keeps one walker's settings and travel state, and hands its orders to the crowd it belongs to.
 * Number settings are checked and stored here, and the crowd picks them up on its next update.
 * Orders first lock the weak link to the system: without one, SetDestination and Warp log and
 * return false, while stopping only sets the flag. Enabling registers the agent; disabling or
 * destroying unregisters it and returns it to idle.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavigationSystem.h"

namespace engine::nav {
namespace {

// The finite test is needed because NaN compares false with everything and would pass both range
// tests. With allowZero false, 0 is refused too, as for the height.
bool SetChecked(float& field, float value, bool allowZero, const char* what, const Object* context) {
    if (!std::isfinite(value) || value < 0.0f || (!allowZero && value == 0.0f)) {
        Log::Error(std::string("NavMeshAgent: ") + what + (allowZero ? " must be >= 0" : " must be > 0") +
                       " (got " + std::to_string(value) + "); the old value is kept",
                   context);
        return false;
    }
    field = value;
    return true;
}

}  // namespace

void NavMeshAgent::SetSpeed(float v) { SetChecked(speed_, v, true, "speed", this); }
void NavMeshAgent::SetAcceleration(float v) { SetChecked(acceleration_, v, true, "acceleration", this); }
void NavMeshAgent::SetAngularSpeed(float v) { SetChecked(angularSpeed_, v, true, "angular speed", this); }
void NavMeshAgent::SetStoppingDistance(float v) { SetChecked(stoppingDistance_, v, true, "stopping distance", this); }
void NavMeshAgent::SetRadius(float v) { SetChecked(radius_, v, true, "radius", this); }
void NavMeshAgent::SetHeight(float v) { SetChecked(height_, v, false, "height", this); }

std::shared_ptr<NavigationSystem> NavMeshAgent::System() const { return system_.lock(); }

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
    auto system = System();
    if (!system) {
        Log::Error("SetDestination can only be called on an enabled agent placed on a navigation mesh", this);
        return false;
    }
    return system->RequestDestination(*this, point);
}

// destination_ is not wiped when travel is cleared, so the Idle test keeps an old target from
// being reported.
glm::vec3 NavMeshAgent::Destination() const {
    return travel_ == Travel::Idle ? GetTransform().Position() : destination_;
}

bool NavMeshAgent::PathPending() const { return travel_ == Travel::Pending; }
bool NavMeshAgent::HasPath() const { return travel_ != Travel::Idle && hasPath_; }
float NavMeshAgent::RemainingDistance() const { return travel_ == Travel::Idle ? 0.0f : remaining_; }
glm::vec3 NavMeshAgent::Velocity() const { return velocity_; }

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (auto system = System()) {
        system->SetStopped(*this, stopped);
    } else {
        stopped_ = stopped;
    }
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    auto system = System();
    if (!system) {
        Log::Error("Warp can only be called on an enabled agent placed on a navigation mesh", this);
        return false;
    }
    return system->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (auto system = System()) system->ResetPath(*this);
}

// An agent can have a system and still hold slot -1, when it was registered but could not be
// placed.
bool NavMeshAgent::IsOnNavMesh() const { return IsActiveAndEnabled() && slot_ >= 0 && System() != nullptr; }

// An idle agent counts as arrived: its remaining distance reads 0 and it has no path. The exact
// comparison with zero works because arriving writes a literal zero velocity.
bool NavMeshAgent::HasArrived() const {
    return IsActiveAndEnabled() && !PathPending() && RemainingDistance() <= StoppingDistance() &&
           (!HasPath() || Velocity() == glm::vec3(0.0f));
}

void NavMeshAgent::OnEnable() {
    // Without a system yet (an object switched on while its level loads, before the level's mesh
    // is built) the agent waits: installing the system places every enabled agent. Asking it to
    // move before then is the error.
    if (auto system = NavigationSystem::For(GetWorld())) system->Register(*this);
}

void NavMeshAgent::OnDisable() { LeaveCrowd(); }

void NavMeshAgent::OnDestroy() { LeaveCrowd(); }

// Unregister frees the crowd slot by slot_, so it must run before slot_ is cleared. A second call
// finds no system and only repeats the resets.
void NavMeshAgent::LeaveCrowd() {
    if (auto system = System()) system->Unregister(*this);
    system_.reset();
    slot_ = -1;
    travel_ = Travel::Idle;
    hasPath_ = false;
    velocity_ = glm::vec3(0.0f);
    remaining_ = 0.0f;
}

}  // namespace engine::nav
