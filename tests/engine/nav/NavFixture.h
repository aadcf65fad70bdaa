#pragma once
// Scene fixture for navigation tests: a 20 x 20 m floor, a helper to add obstacles, one
// system per test, and the arrival test written the way the game writes it.

#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "support/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace nav_test {

using engine::nav::NavMesh;
using engine::nav::NavMeshAgent;
using engine::nav::NavMeshSource;
using engine::nav::NavObstacle;

inline NavMeshSource OpenFloor(float half = 10.0f) {
    NavMeshSource s;
    s.floorRects.push_back({{-half, -half}, {half, half}, 0.0f});
    return s;
}

// Four walls of the given thickness around an interior square centred at `center`.
inline void AddClosedRoom(NavMeshSource& s, glm::vec2 center, float interior, float thickness = 0.3f) {
    const float h = interior * 0.5f + thickness * 0.5f;
    const float len = interior + 2.0f * thickness;
    s.obstacles.push_back({{center.x, 1.0f, center.y - h}, {len, 2.0f, thickness}, 0.0f});
    s.obstacles.push_back({{center.x, 1.0f, center.y + h}, {len, 2.0f, thickness}, 0.0f});
    s.obstacles.push_back({{center.x - h, 1.0f, center.y}, {thickness, 2.0f, len}, 0.0f});
    s.obstacles.push_back({{center.x + h, 1.0f, center.y}, {thickness, 2.0f, len}, 0.0f});
}

// The game's own arrival test.
inline bool GameArrived(const NavMeshAgent& a) {
    return a.Enabled() && !a.PathPending() && a.RemainingDistance() <= a.StoppingDistance() &&
           (!a.HasPath() || glm::length(a.Velocity()) == 0.0f);
}

class NavTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::nav::NavigationSystem> nav;

    void Install(const NavMeshSource& source) {
        auto mesh = NavMesh::Build(source);
        ASSERT_TRUE(mesh->Valid());
        nav = engine::nav::NavigationSystem::Install(world, mesh);
    }

    NavMeshAgent& MakeAgent(const glm::vec3& at, std::string name = "Walker") {
        auto& o = world.CreateObject(std::move(name));
        o.GetTransform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }

    static glm::vec3 Pos(const NavMeshAgent& a) { return a.GetTransform().Position(); }
};

}  // namespace nav_test
