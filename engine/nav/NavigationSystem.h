#pragma once
// The world's navigation: the navigation mesh and the crowd of NavMeshAgents walking on it.
//
//   auto nav = NavigationSystem::Install(world, NavMesh::Build(source));
//
// The crowd moves once per frame in the tween phase (OnTweens): after per-frame handlers and
// routines have set destinations, and before late handlers, which read the new positions.
// Moving takes scaled time, so nothing walks at time scale 0. Each agent's position is
// written to its transform; a transform moved by other code is taken as a teleport.

#include <memory>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine::nav {

class NavMeshAgent;

struct NavCrowdSettings {
    int maxAgents = 128;          // the crowd grows past this when needed
    float maxAgentRadius = 1.0f;  // largest agent radius the neighbour search expects
};

class NavigationSystem final : public EngineSystem, public std::enable_shared_from_this<NavigationSystem> {
public:
    // Makes a system for `world`, adds it to the world and places the enabled agents already
    // there. `mesh` may be null or set later.
    static std::shared_ptr<NavigationSystem> Install(World& world, std::shared_ptr<const NavMesh> mesh = nullptr,
                                                     NavCrowdSettings settings = {});
    // The system installed in `world`, or null.
    static std::shared_ptr<NavigationSystem> For(const World& world);

    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Replaces the mesh: every enabled agent is placed again at its position on the new mesh
    // and keeps its destination. A null or empty mesh leaves the agents unplaced.
    void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& Mesh() const;

    void OnTweens() override;
    // Moves the crowd by `deltaTime` scaled seconds (OnTweens passes the frame's).
    void Update(float deltaTime);

    int PlacedAgentCount() const;
    int Capacity() const;

private:
    friend class NavMeshAgent;
    struct Impl;
    NavigationSystem(World& world, NavCrowdSettings settings);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const glm::vec3& point);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    void ResetPath(NavMeshAgent& agent);
    void SetStopped(NavMeshAgent& agent, bool stopped);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
