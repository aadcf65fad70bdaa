#pragma once
// The physics of one engine world, on the floor plane (world x, z) with height carried along.
//
// Each fixed step it moves every collider to its object's transform (teleports included), steps
// the simulation, then reports trigger enter/exit to ITriggerListener components:
//  - once per collider pair and side, for trigger-trigger and trigger-solid pairs whose layers
//    collide; colliders on the same object, or on an object and one of its ancestors, never pair;
//  - exits come first (those queued since the last step, then pairs that stopped touching),
//    then enters, each group ordered by registration order of the colliders;
//  - a pair ends when either collider is disabled, deactivated or destroyed: the side still
//    registered gets its exit after the next step, or at once if the gone collider is being
//    destroyed (it must still exist when the exit is delivered); the gone side gets nothing;
//  - a collider enabled inside a volume gets its enter after the next step.
// Queries first bring the colliders up to date with their transforms, once per frame phase:
// the first query after a physics step, a new frame, a collider being enabled or disabled, or a
// collider setter syncs every collider; later queries in the same phase reuse that. Call
// SyncTransforms to force it after moving objects between two queries.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class Collider;
struct TriggerEvent;

struct RaycastHit {
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // null when the ray hit the floor plane
};

enum class QueryTriggers { Include, Ignore };

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The physics world of `world`, installed on first use.
    static PhysicsWorld& Of(World& world);
    // The physics world of `world`, or nullptr when none was installed.
    static PhysicsWorld* Find(const World& world);

    PhysicsSettings& Settings() { return settings_; }
    const PhysicsSettings& Settings() const { return settings_; }

    // Colliders that overlap the sphere, on layers in `mask`, written to `buffer` in
    // registration order; hits beyond the buffer's size are ignored. Returns the count written.
    size_t OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, std::span<Collider*> buffer,
                         QueryTriggers triggers = QueryTriggers::Include);

    // Nearest hit along the ray within maxDistance, against colliders (as vertical prisms) on
    // layers in `mask` and against the floor plane y = 0 when `mask` holds the floor layer.
    // Colliders that contain the origin are not hit.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      LayerMask mask, QueryTriggers triggers = QueryTriggers::Ignore);

    // Collide-and-slide of a circle on the floor plane against the solid colliders whose layer
    // collides with `layer` and whose height range overlaps [yMin, yMax]; `self` and colliders
    // on its object are ignored. Returns where the circle's centre ends up.
    glm::vec2 SlideCircle(const Collider& self, glm::vec2 from, float radius, float yMin, float yMax,
                          glm::vec2 motion, int layer);

    // Moves every registered collider to its object's transform now.
    void SyncTransforms();

    size_t ColliderCount() const;

    void OnPhysicsStep(float step) override;
    void OnObjectDestroyed(SceneObject& object) override;

private:
    friend class Collider;
    friend class ContactRecorder;
    friend class LayerContactFilter;
    struct Impl;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Delivers at once the exits still waiting that name `collider` as the other side.
    void DeliverExitsAbout(Collider& collider);
    void Deliver(const TriggerEvent& event);
    void SyncIfStale();
    void MarkChanged();

    World& world_;
    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
