#pragma once
// A character that walks on the navigation mesh. While enabled it is one agent of the world's
// crowd (NavigationSystem): it follows a path to its destination, steers around other agents
// and writes its position (and, with UpdateRotation, its facing) to its transform once a frame.
//
// The game's arrival test is
//   Enabled() && !PathPending() && RemainingDistance() <= StoppingDistance()
//       && (!HasPath() || Velocity() == 0)
// and these values are kept consistent with it:
// - right after SetDestination PathPending() is true until the next crowd update;
// - once arrived, Velocity() is exactly zero and HasPath() stays true;
// - a destination that cannot be reached keeps RemainingDistance() above the stopping
//   distance: the agent walks as close as it can and stays "travelling";
// - enabling places the agent on the mesh at its transform's position with no path, so a
//   destination can be set in the same frame.
// Disabling (or deactivating, or destroying) takes the agent out of the crowd.

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace engine::nav {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    // --- movement settings (applied from the next crowd update) --------------------------
    float Speed() const { return speed_; }
    void SetSpeed(float metresPerSecond);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float metresPerSecond2);
    float AngularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float degreesPerSecond);
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float metres);
    float Radius() const { return radius_; }  // how far other agents keep away
    void SetRadius(float metres);
    float Height() const { return height_; }
    void SetHeight(float metres);
    // Whether the agent turns its transform to face where it walks.
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }

    // --- travel ----------------------------------------------------------------------------
    // Sends the agent to the mesh point closest to `point`. False (logged) when the agent is
    // not on a mesh or nothing walkable is near `point`. Setting the destination it already has
    // changes nothing.
    bool SetDestination(const glm::vec3& point);
    // The destination on the mesh (the agent's position when it has none).
    glm::vec3 Destination() const;
    bool PathPending() const;
    bool HasPath() const;
    // Metres left along the path to the destination; for an unreachable destination, the path
    // to the closest reachable point plus the gap from there to the destination. 0 without one.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    // A stopped agent keeps its path but brakes to a standstill; clearing it walks on.
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    // Moves the agent to the mesh point closest to `position` and clears its path.
    bool Warp(const glm::vec3& position);
    void ResetPath();
    // Enabled and placed on a navigation mesh.
    bool IsOnNavMesh() const;
    // The arrival test above, for code that wants it ready-made.
    bool HasArrived() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationSystem;

    enum class Travel : unsigned char {
        Idle,      // no destination
        Pending,   // destination set, waiting for the crowd to plan the path
        Moving,    // following the path
        Approach,  // last straight stretch, braking onto the end of the path
        Arrived,   // at the destination (within the stopping distance)
        Halted,    // at the end of a path that could not reach the destination
        Failed,    // no path could be planned
    };

    std::shared_ptr<NavigationSystem> System() const;
    void LeaveCrowd();
    bool IsTravelling() const { return travel_ != Travel::Idle && travel_ != Travel::Arrived; }

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool updateRotation_ = true;
    bool stopped_ = false;

    // Crowd state, owned by the NavigationSystem.
    std::weak_ptr<NavigationSystem> system_;
    int slot_ = -1;  // index in the crowd, -1 when not placed
    Travel travel_ = Travel::Idle;
    bool hasPath_ = false;
    bool pathComplete_ = false;  // the planned path ends at the destination
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 lastWritten_{0.0f};   // position last written to the transform
    glm::vec3 approachEnd_{0.0f};   // end of the path while braking onto it
    glm::vec3 arrivalPoint_{0.0f};  // where the agent stood when it arrived
    float remaining_ = 0.0f;
};

}  // namespace engine::nav
