/*
 * Passes a collider's lifecycle and shape edits on to the physics world: enabling registers it,
 * disabling unregisters it, and destruction sends the exits still waiting. Edits only raise a
 * change count; the new shape is read through WorldShape at the next synchronisation.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (trigger && !canBeTrigger_) {
        Log::Error("this collider cannot be a trigger", this);
        return;
    }
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("collider centre must be finite; kept the previous one", this);
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Register reads the shape afresh, so an unregistered collider has nothing to announce. A
    // setter called from a constructor also returns here, before GetWorld is needed.
    if (physicsSerial_ == 0) return;
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->MarkChanged();
}

int Collider::Layer() const { return GetObject().Layer(); }
const std::string& Collider::Tag() const { return GetObject().Tag(); }
bool Collider::CompareTag(std::string_view tag) const { return GetObject().CompareTag(tag); }

void Collider::OnEnable() { PhysicsWorld::Of(GetWorld()).Register(*this); }

void Collider::OnDisable() {
    // Find, unlike Of, creates no physics world during teardown.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->Unregister(*this);
}

void Collider::OnDestroy() {
    // Exits still waiting that name this collider go out now, while it still exists.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->DeliverExitsAbout(*this);
}

}  // namespace engine
