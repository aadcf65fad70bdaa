#pragma once
// Builds the level's navigation mesh when the level starts (every object of the scene exists by then): one floor rectangle centred on this
// object, carved by every solid (non-trigger) BoxCollider in the world, and installs it in the
// world's NavigationSystem (installing the system when there is none yet). Customers walk on it
// and the autoplay player routes with it. Something unlocked during play (a table, a machine)
// stands in the way from then on: the mesh is built again _rebuildDelayAfterUnlock seconds after
// the last unlock, once the new object has grown to its size.

#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshSource.h"

namespace engine::nav {
class NavMesh;
}

namespace barkeep {

class LevelNavMesh : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The source the mesh is built from: the floor and the solid boxes found in the world.
    engine::nav::NavMeshSource CollectSource() const;
    // Builds the mesh from CollectSource() and installs it; returns it (never null).
    std::shared_ptr<const engine::nav::NavMesh> Rebuild();
    const std::shared_ptr<const engine::nav::NavMesh>& Mesh() const { return mesh_; }

    void SetFloorSize(const glm::vec2& size) { _floorSize = size; }

private:
    friend struct LevelNavMeshFields;

    glm::vec2 _floorSize{14.0f, 12.0f};  // x, z extent of the walkable floor, metres
    float _agentRadius = 0.35f;
    float _rebuildDelayAfterUnlock = 1.0f;
    std::shared_ptr<const engine::nav::NavMesh> mesh_;
    float rebuildTimer_ = -1.0f;  // counting down to a rebuild; negative: none due
    engine::EventToken unlockToken_;
};

}  // namespace barkeep
