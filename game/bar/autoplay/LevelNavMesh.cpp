/*
 * Turns the floor rectangle and the solid boxes of the world into a navigation mesh and hands it
 * to the world's navigation system. The mesh is built once at start; after that an unlock only
 * arms a countdown, and OnUpdate rebuilds when it runs out. Each rebuild collects the boxes anew
 * and replaces the whole mesh.
 */
#include "game/bar/autoplay/LevelNavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/unlockables/UnlockableManager.h"

namespace barkeep {

void LevelNavMesh::OnStart() {
    Rebuild();
    // Levels without unlockables (test floors) have no manager: nothing to follow.
    if (!UnlockableManager::Instance()) return;
    // Each unlock restarts the countdown, so a burst gives one rebuild: with a delay of 1 second,
    // unlocks at 5.0 and 5.6 lead to a single build at about 6.6.
    unlockToken_ = UnlockableManager::SubscribeToUnlockEvent(
        [this](const ObjectUnlockEventArgs&) { rebuildTimer_ = _rebuildDelayAfterUnlock; });
}

void LevelNavMesh::OnUpdate() {
    if (rebuildTimer_ < 0.0f) return;
    rebuildTimer_ -= engine::Time::DeltaTime();
    if (rebuildTimer_ > 0.0f) return;
    // Back to negative before building, otherwise every later frame would rebuild.
    rebuildTimer_ = -1.0f;
    Rebuild();
}

void LevelNavMesh::OnDestroy() {
    // The callback captures this component, so it must be removed before the component is gone.
    if (unlockToken_) UnlockableManager::UnsubscribeToUnlockEvent(unlockToken_);
    unlockToken_ = {};
}

engine::nav::NavMeshSource LevelNavMesh::CollectSource() const {
    engine::nav::NavMeshSource source;
    const glm::vec3 origin = GetTransform().Position();
    const glm::vec2 half = _floorSize * 0.5f;
    // The size is split evenly around the origin: 14 by 12 at (0, 0) covers x from -7 to 7 and z
    // from -6 to 6. The second component of the size runs along z.
    source.floorRects.push_back({{origin.x - half.x, origin.z - half.y}, {origin.x + half.x, origin.z + half.y}, origin.y});
    source.agent.radius = _agentRadius;
    GetWorld().ForEachComponent([&source](engine::Component& component) {
        const auto* box = dynamic_cast<const engine::BoxCollider*>(&component);
        // Triggers are zones to walk into, such as payment areas, so they must not carve the
        // floor.
        if (box == nullptr || box->IsTrigger()) return;
        const engine::Transform& t = box->GetTransform();
        const glm::vec3 scale = t.LossyScale();
        engine::nav::NavObstacle obstacle;
        obstacle.center = t.Position() + t.Rotation() * (box->Center() * scale);
        obstacle.size = box->Size() * scale;
        // Only the turn about the vertical axis is passed on; a box's tilt is not.
        obstacle.yawDegrees = t.EulerAngles().y;
        source.obstacles.push_back(obstacle);
    });
    return source;
}

std::shared_ptr<const engine::nav::NavMesh> LevelNavMesh::Rebuild() {
    if (_floorSize.x <= 0.0f || _floorSize.y <= 0.0f) {
        engine::Log::Error("LevelNavMesh: the floor size must be positive", &GetObject());
    }
    mesh_ = engine::nav::NavMesh::Build(CollectSource());
    // An installed system is kept and given the new mesh, so whoever already uses that system
    // carries on with it.
    if (auto nav = engine::nav::NavigationSystem::For(GetWorld())) {
        nav->SetNavMesh(mesh_);
    } else {
        engine::nav::NavigationSystem::Install(GetWorld(), mesh_);
    }
    return mesh_;
}

struct LevelNavMeshFields {
    static void Describe(engine::ClassBuilder<LevelNavMesh>& c) {
        c.Field("_floorSize", &LevelNavMesh::_floorSize, glm::vec2(14.0f, 12.0f));
        c.Field("_agentRadius", &LevelNavMesh::_agentRadius, 0.35f);
        c.Field("_rebuildDelayAfterUnlock", &LevelNavMesh::_rebuildDelayAfterUnlock, 1.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<LevelNavMesh, engine::Component>("LevelNavMesh", &LevelNavMeshFields::Describe), true);
}  // namespace

}  // namespace barkeep
