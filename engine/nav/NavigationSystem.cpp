/*
 * Moves a world's agents over its navigation mesh with a Detour crowd and writes the result to
 * their transforms. Each update first feeds moved transforms, braking speeds and changed settings
 * into the crowd, then steps it once, then reads positions back and advances each agent's travel
 * state. Paths come from the crowd, but the last straight stretch is steered here so that agents
 * stop exactly. A new mesh or a full crowd leads to a rebuild, which places the registered agents
 * again and sends the walking ones on to their old destinations.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavMeshAccess.h"

namespace engine::nav {
namespace {

// An agent this close to where its path ends (beyond its stopping distance) counts as there;
// the last stretch is then closed so the arrival test holds exactly.
constexpr float kArriveTolerance = 0.02f;
// An arrived agent pushed further than this from where it stopped walks back.
constexpr float kResumeDistance = 0.3f;
// A transform further than this from the position the crowd last wrote was moved by other code.
constexpr float kTeleportThreshold = 1e-3f;
// How far from the mesh an agent may stand to be placed, and a destination may lie.
constexpr float kPlaceSnap = 2.0f;
constexpr float kDestinationSnap = 2.5f;
// Destinations this close to the current one are the same destination.
constexpr float kSameDestination = 1e-3f;
// Below this speed a braking or stopped agent stands still.
constexpr float kStandstillSpeed = 0.05f;
// Longest run of corners measured exactly; CorridorRemaining counts what lies beyond as one
// straight line.
constexpr int kMaxRemainingCorners = 32;
// Agents keep apart by velocity avoidance and collision resolution. The crowd's separation force
// is left out: it reaches as far as the neighbour search (metres) and would push agents walking
// side by side off their destinations.
constexpr unsigned char kWalkingFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Index into the sets written by SetupAvoidance: 1 gives 5 divisions, 2 rings and depth 2.
constexpr unsigned char kAvoidanceQuality = 1;

// Detour allocates the crowd with its own allocator, so it must go back through dtFreeCrowd and
// not through delete.
struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Both pointers are non-owning. The system's destructor removes its entry, which keeps the list
// free of dead systems.
struct Installed {
    const World* world;
    NavigationSystem* system;
};
std::vector<Installed>& InstalledSystems() {
    static std::vector<Installed> systems;
    return systems;
}

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Compares only the fields that can change on their own: the query ranges follow from the radius,
// and ParamsFor gives the rest fixed values. A new field that varies must be added here, or its
// changes won't reach the crowd.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags;
}

void SetupAvoidance(dtCrowd& crowd) {
    // Four quality levels, from cheap to thorough; agents use kAvoidanceQuality.
    const unsigned char divs[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        // Starts from set 0 to keep Detour's values for the fields not written below. Later passes
        // copy set 0 as already changed, but they overwrite the same four fields.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

}  // namespace

// slots and applied share the crowd's index and hold capacity entries each, so they are resized
// together. registered can also hold agents without a slot, which get another chance at the next
// Rebuild.
struct NavigationSystem::Impl {
    using Travel = NavMeshAgent::Travel;

    World* world = nullptr;
    NavCrowdSettings settings;
    std::shared_ptr<const NavMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    int capacity = 0;
    std::vector<Handle<NavMeshAgent>> registered;  // enabled agents, in enable order
    std::vector<Handle<NavMeshAgent>> slots;       // crowd index -> agent
    std::vector<dtCrowdAgentParams> applied;       // parameters last given to each slot
    std::vector<NavMeshAgent*> frameAgents;        // scratch for Update

    dtNavMeshQuery* Query() const { return detail::NavMeshAccess::Query(*mesh); }
    const dtQueryFilter* Filter() const { return crowd->getFilter(0); }

    static bool Walking(const NavMeshAgent& a) {
        return a.travel_ == Travel::Pending || a.travel_ == Travel::Moving || a.travel_ == Travel::Approach;
    }

    static dtCrowdAgentParams ParamsFor(const NavMeshAgent& a) {
        dtCrowdAgentParams p{};
        p.radius = a.radius_;
        p.height = a.height_;
        p.maxAcceleration = a.acceleration_;
        // Stopping is a speed limit of zero, not a cancelled target, so the crowd brakes the agent
        // and its path survives.
        p.maxSpeed = a.stopped_ ? 0.0f : a.speed_;
        // The floor keeps the ranges useful for a tiny or zero radius. Radius 0 gives 0.8 m and 3
        // m; radius 0.5 gives 4 m and 15 m.
        const float reach = std::max(a.radius_, 0.1f);
        p.collisionQueryRange = reach * 8.0f;
        p.pathOptimizationRange = reach * 30.0f;
        p.separationWeight = 0.0f;
        // Agents standing still neither steer nor avoid, so their velocity stays exactly zero.
        // On the last stretch avoidance is off too: it keeps agents off the mesh's edges, where
        // destinations next to furniture lie. Collision resolution still keeps bodies apart.
        p.updateFlags = a.travel_ == Travel::Pending || a.travel_ == Travel::Moving ? kWalkingFlags : 0;
        p.obstacleAvoidanceType = kAvoidanceQuality;
        p.queryFilterType = 0;
        return p;
    }

    // Distance over which an agent brakes onto the end of its path.
    static float ApproachRange(const NavMeshAgent& a) {
        // Braking distance is v²/2a. Speed 3.5 and acceleration 8 give 0.77 m, less than twice a
        // radius of 0.5, so the range is 1.1 m; at speed 6 it is 2.25 m and the range 2.35 m. The
        // lower bound on acceleration prevents a division by zero.
        float braking = a.speed_ * a.speed_ / (2.0f * std::max(a.acceleration_, 0.01f));
        return std::max(2.0f * a.radius_, braking) + 0.1f;
    }

    // Leaves slot_, stopped_ and destination_ alone: a stopped agent stays stopped, and the old
    // destination is ignored while Idle.
    static void ClearTravel(NavMeshAgent& a) {
        a.travel_ = Travel::Idle;
        a.hasPath_ = false;
        a.pathComplete_ = false;
        a.velocity_ = glm::vec3(0.0f);
        a.remaining_ = 0.0f;
    }

    int PlacedCount() const {
        return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const auto& h) { return h.IsAlive(); }));
    }

    // Accepts -1, so callers need not check for an unplaced agent. The handle is cleared even when
    // there is no crowd.
    void Free(int slot) {
        if (crowd && slot >= 0 && slot < capacity) crowd->removeAgent(slot);
        if (slot >= 0 && slot < static_cast<int>(slots.size())) slots[static_cast<size_t>(slot)].Reset();
    }

    // Puts the agent in the crowd at the mesh point nearest its transform and moves the
    // transform there.
    bool Place(NavMeshAgent& a) {
        // Cleared first so that each early return leaves the agent marked as unplaced. A slot it
        // still holds must be freed before the call, since its number is lost here.
        a.slot_ = -1;
        if (!crowd) return false;
        Transform& t = a.GetTransform();
        auto snapped = mesh->SamplePosition(t.Position(), kPlaceSnap);
        if (!snapped) {
            Log::Error("NavMeshAgent is not on or near the navigation mesh; it will not move", &a);
            return false;
        }
        dtCrowdAgentParams params = ParamsFor(a);
        int slot = crowd->addAgent(&snapped->x, &params);
        if (slot < 0) {
            Log::Error("NavMeshAgent could not join the crowd", &a);
            return false;
        }
        slots[static_cast<size_t>(slot)] = Handle<NavMeshAgent>(a);
        applied[static_cast<size_t>(slot)] = params;
        a.slot_ = slot;
        t.SetPosition(*snapped);
        // Read back instead of copied from the snapped point, so a rounding difference in the
        // transform isn't mistaken for a move by other code.
        a.lastWritten_ = t.Position();
        return true;
    }

    // Asks the crowd for a path to the agent's destination.
    bool SubmitTarget(NavMeshAgent& a) {
        // The destination was already snapped to the mesh, so a 0.1 m reach sideways is enough to
        // find its polygon. Without one, ref stays 0 and the crowd isn't asked. True means only
        // that the request was accepted; PostUpdate learns whether a path was found.
        const float extents[3] = {0.1f, std::max(a.height_, 0.5f), 0.1f};
        dtPolyRef ref = 0;
        float nearest[3];
        Query()->findNearestPoly(&a.destination_.x, extents, Filter(), &ref, nearest);
        return ref && crowd->requestMoveTarget(a.slot_, ref, &a.destination_.x);
    }

    // Makes a fresh crowd on the current mesh and places every registered agent again.
    void Rebuild() {
        // Slots are withdrawn before the early returns below, so without a usable mesh the
        // registered agents read as unplaced.
        crowd.reset();
        for (auto& h : registered)
            if (NavMeshAgent* a = h.Get()) a->slot_ = -1;
        // Capacity never shrinks. If Register doubled it from 8 to 16 for a ninth agent, the
        // result is 16 even with maxAgents at 8.
        capacity = std::max({capacity, settings.maxAgents, static_cast<int>(registered.size()), 1});
        slots.assign(static_cast<size_t>(capacity), {});
        applied.assign(static_cast<size_t>(capacity), {});
        if (!mesh || !mesh->Valid()) return;
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(capacity, settings.maxAgentRadius, detail::NavMeshAccess::Mesh(*mesh))) {
            Log::Error("Navigation: could not make the crowd for " + std::to_string(capacity) + " agents");
            // The other methods take a null crowd to mean that nothing can move, so one that
            // failed to initialise must not be kept.
            crowd.reset();
            return;
        }
        SetupAvoidance(*crowd);
        for (auto& h : registered) {
            NavMeshAgent* a = h.Get();
            if (!a || !Place(*a) || !Walking(*a)) continue;
            // Walking agents plan again from where they stand; the others keep standing.
            if (a->travel_ == Travel::Approach) a->travel_ = Travel::Moving;
            if (!SubmitTarget(*a)) a->travel_ = Travel::Failed;
        }
    }

    // The agent's transform was moved by other code: move the agent there, keeping its errand.
    void Teleport(NavMeshAgent& a, const glm::vec3& to) {
        // Tested before the slot is given up: on failure the agent is still in the crowd, and
        // PostUpdate writes the crowd's position back over the transform.
        if (!mesh->SamplePosition(to, kPlaceSnap)) {
            Log::Warning("NavMeshAgent was moved off the navigation mesh; it stays where it was", &a);
            return;
        }
        Free(a.slot_);
        if (!Place(a)) return;
        if (a.travel_ == Travel::Idle) return;
        // Arrived, Halted and Failed agents set off again too, since the move may have taken them
        // away from their goal or given them a way to it. Pending stays, so that PathPending holds
        // until the plan is in.
        if (a.travel_ != Travel::Pending) a.travel_ = Travel::Moving;
        if (!SubmitTarget(a)) a.travel_ = Travel::Failed;
    }

    // Sum of the straight path from the agent along its corridor to the corridor's end.
    float CorridorRemaining(dtCrowdAgent& ag) const {
        float verts[kMaxRemainingCorners * 3];
        unsigned char flags[kMaxRemainingCorners];
        dtPolyRef polys[kMaxRemainingCorners];
        int n = ag.corridor.findCorners(verts, flags, polys, kMaxRemainingCorners, Query(), Filter());
        glm::vec3 previous = Vec(ag.npos);
        float total = 0.0f;
        for (int i = 0; i < n; ++i) {
            glm::vec3 corner = Vec(&verts[i * 3]);
            total += glm::distance(previous, corner);
            previous = corner;
        }
        // Without the end flag the corner buffer ran out before the path did, and the rest is
        // added as a straight line, which can only be too short. With no corners at all the result
        // is the straight distance to the target.
        if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) total += glm::distance(previous, Vec(ag.corridor.getTarget()));
        return total;
    }

    // Remaining distance for a path that misses the destination never reaches the stopping distance.
    static float Unreached(const NavMeshAgent& a, float distance) {
        // With a stopping distance of 0.5 and 0.1 m left to walk this gives 0.52, so the arrival
        // test stays false.
        return std::max(distance, a.stoppingDistance_ + kArriveTolerance);
    }

    // Ends the errand: moves the agent inside the stopping distance if needed, drops the crowd's
    // target and zeroes its velocities, so the next step starts from rest. At 1.515 m from the
    // destination with a stopping distance of 1.5, the agent is moved 0.015 m.
    void Arrive(NavMeshAgent& a, dtCrowdAgent& ag) {
        glm::vec3 pos = Vec(ag.npos);
        float dist = glm::distance(pos, a.destination_);
        if (dist > a.stoppingDistance_ && dist > 0.0f) {
            // Close the last few millimetres so the remaining distance is within the stopping distance.
            glm::vec3 to = pos + (a.destination_ - pos) * ((dist - a.stoppingDistance_) / dist);
            // The corridor keeps the move on the mesh and may end elsewhere than asked, so npos is
            // taken from it to keep the two in step.
            ag.corridor.movePosition(&to.x, Query(), Filter());
            dtVcopy(ag.npos, ag.corridor.getPos());
            pos = Vec(ag.npos);
        }
        crowd->resetMoveTarget(a.slot_);
        dtVset(ag.vel, 0, 0, 0);
        dtVset(ag.nvel, 0, 0, 0);
        dtVset(ag.dvel, 0, 0, 0);
        a.travel_ = Travel::Arrived;
        a.hasPath_ = true;
        a.velocity_ = glm::vec3(0.0f);
        // The cap covers rounding and a move cut short by the mesh: an arrived agent never reports
        // more than its stopping distance.
        a.remaining_ = std::min(glm::distance(pos, a.destination_), a.stoppingDistance_);
        a.arrivalPoint_ = pos;
    }

    // Repeated every frame for standing agents, because a crowd step can leave some velocity
    // behind. The position isn't touched, so others can still push the agent. Remaining distance
    // and hasPath_ are left to the caller.
    void Halt(NavMeshAgent& a, dtCrowdAgent& ag, Travel state) {
        crowd->resetMoveTarget(a.slot_);
        dtVset(ag.vel, 0, 0, 0);
        dtVset(ag.nvel, 0, 0, 0);
        dtVset(ag.dvel, 0, 0, 0);
        a.travel_ = state;
        a.velocity_ = glm::vec3(0.0f);
    }

    void PreUpdate(NavMeshAgent& a, float dt) {
        Transform& t = a.GetTransform();
        glm::vec3 pos = t.Position();
        // Must come before the crowd agent is fetched: Teleport can change the slot, or leave the
        // agent without one.
        if (glm::distance(pos, a.lastWritten_) > kTeleportThreshold) Teleport(a, pos);
        if (a.slot_ < 0) return;
        dtCrowdAgent& ag = *crowd->getEditableAgent(a.slot_);
        if (a.travel_ == Travel::Approach) {
            glm::vec3 here = Vec(ag.npos);
            glm::vec3 d = a.approachEnd_ - here;
            d.y = 0.0f;
            float dist = glm::length(d);
            // Twice the range at which Approach begins, so an agent near the limit doesn't switch
            // back and forth. With a range of 1.1 m it plans again beyond 2.2 m.
            if (dist > 2.0f * ApproachRange(a)) {
                // Pushed well off the last stretch: plan again.
                a.travel_ = Travel::Moving;
                if (!SubmitTarget(a)) a.travel_ = Travel::Failed;
            } else {
                // Brake so as to stop where the agent is close enough: v = sqrt(2 a s), and never
                // overshoot within one frame.
                float left = a.pathComplete_ ? std::max(dist - a.stoppingDistance_, 0.0f) : dist;
                // With acceleration 8 and 0.25 m left, the braking speed is 2 m/s. With 0.001 m
                // left and a 0.02 s frame it would be 0.13, but left / dt limits it to 0.05.
                float speed = a.stopped_ ? 0.0f
                                         : std::min({a.speed_, std::sqrt(2.0f * a.acceleration_ * left), left / dt});
                glm::vec3 v = dist > 1e-6f ? d * (speed / dist) : glm::vec3(0.0f);
                // This replaces the crowd's path target with a plain velocity, which is why the
                // path's end was saved in approachEnd_.
                crowd->requestMoveVelocity(a.slot_, &v.x);
            }
        }
        // Built after the state changes above, since the update flags depend on travel_. Setters
        // and SetStopped only store fields; this is where they reach the crowd.
        dtCrowdAgentParams params = ParamsFor(a);
        auto& last = applied[static_cast<size_t>(a.slot_)];
        if (!SameParams(params, last)) {
            crowd->updateAgentParameters(a.slot_, &params);
            last = params;
        }
    }

    void PostUpdate(NavMeshAgent& a, float dt) {
        if (a.slot_ < 0) return;
        dtCrowdAgent& ag = *crowd->getEditableAgent(a.slot_);
        const unsigned char state = ag.targetState;
        const bool planning = state == DT_CROWDAGENT_TARGET_REQUESTING ||
                              state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                              state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        // Runs before the switch, so a freshly planned agent is handled as Moving in the same
        // frame and can even arrive at once if it already stands at its destination.
        if (a.travel_ == Travel::Pending && !planning) {
            a.travel_ = state == DT_CROWDAGENT_TARGET_VALID ? Travel::Moving : Travel::Failed;
            a.hasPath_ = a.travel_ == Travel::Moving;
        }
        if (a.travel_ == Travel::Moving && state == DT_CROWDAGENT_TARGET_FAILED) a.travel_ = Travel::Failed;

        glm::vec3 pos = Vec(ag.npos);
        switch (a.travel_) {
            case Travel::Idle:
                Halt(a, ag, Travel::Idle);
                a.remaining_ = 0.0f;
                break;
            case Travel::Pending:
                a.remaining_ = glm::distance(pos, a.destination_);
                break;
            case Travel::Moving: {
                // While a new plan is being made for a moving agent, the last known distance is
                // kept.
                if (state != DT_CROWDAGENT_TARGET_VALID) break;
                a.pathComplete_ = !ag.partial;
                glm::vec3 end = Vec(ag.corridor.getTarget());
                float remaining = CorridorRemaining(ag) + glm::distance(end, a.destination_);
                a.remaining_ = a.pathComplete_ ? remaining : Unreached(a, remaining);
                // Only a straight run to the path's end may be handed to Approach, which steers
                // directly and knows nothing of corners.
                bool lastLeg = ag.ncorners == 0 ||
                               (ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END));
                if (a.pathComplete_ && remaining <= a.stoppingDistance_ + kArriveTolerance) {
                    Arrive(a, ag);
                } else if (lastLeg && FlatDistance(pos, end) <= ApproachRange(a)) {
                    a.travel_ = Travel::Approach;
                    a.approachEnd_ = end;
                }
                break;
            }
            case Travel::Approach: {
                float toEnd = glm::distance(pos, a.approachEnd_);
                if (a.pathComplete_) {
                    a.remaining_ = glm::distance(pos, a.destination_);
                    if (a.remaining_ <= a.stoppingDistance_ + kArriveTolerance) Arrive(a, ag);
                } else {
                    a.remaining_ = Unreached(a, toEnd + glm::distance(a.approachEnd_, a.destination_));
                    if (toEnd <= kArriveTolerance) Halt(a, ag, Travel::Halted);
                }
                break;
            }
            case Travel::Arrived:
                Halt(a, ag, Travel::Arrived);
                // A nudge of 0.2 m leaves the agent arrived, with its remaining distance
                // unchanged; one of 0.4 m sends it back to the destination.
                if (FlatDistance(pos, a.arrivalPoint_) > kResumeDistance) {
                    a.travel_ = Travel::Moving;
                    if (!SubmitTarget(a)) a.travel_ = Travel::Failed;
                }
                break;
            case Travel::Halted:
                Halt(a, ag, Travel::Halted);
                a.remaining_ = Unreached(a, glm::distance(pos, a.approachEnd_) +
                                                glm::distance(a.approachEnd_, a.destination_));
                break;
            case Travel::Failed:
                Halt(a, ag, Travel::Failed);
                a.hasPath_ = false;
                // Kept above the stopping distance so that a failed errand doesn't pass for an
                // arrival, as the 0 of an idle agent does.
                a.remaining_ = Unreached(a, glm::distance(pos, a.destination_));
                break;
        }

        // Comes after the switch so that an agent which arrived or halted this frame keeps its
        // exact zero instead of the crowd's velocity.
        if (Walking(a)) {
            glm::vec3 v = Vec(ag.vel);
            if (a.stopped_ && glm::length(v) < kStandstillSpeed) {
                dtVset(ag.vel, 0, 0, 0);
                v = glm::vec3(0.0f);
            }
            a.velocity_ = v;
        }

        // Read again because Arrive may have moved the agent since the first read.
        pos = Vec(ag.npos);
        Transform& t = a.GetTransform();
        t.SetPosition(pos);
        a.lastWritten_ = t.Position();
        glm::vec3 flat{a.velocity_.x, 0.0f, a.velocity_.z};
        // Height is left out so the agent stays upright on slopes, and a near-zero velocity has no
        // usable direction. At 120 degrees per second, a 0.02 s frame turns it by at most 2.4
        // degrees.
        if (a.updateRotation_ && a.angularSpeed_ > 0.0f && glm::length(flat) > 0.01f) {
            glm::quat facing = Rotation::LookRotation(glm::normalize(flat));
            t.SetRotation(Rotation::RotateTowards(t.Rotation(), facing, a.angularSpeed_ * dt));
        }
    }
};

NavigationSystem::NavigationSystem(World& world, NavCrowdSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->world = &world;
    if (settings.maxAgents < 1) {
        Log::Error("Navigation: the crowd needs room for at least one agent; using 1");
        settings.maxAgents = 1;
    }
    // Written as a negation so that NaN is replaced as well.
    if (!(settings.maxAgentRadius > 0.0f)) {
        Log::Error("Navigation: the largest agent radius must be positive; using 1");
        settings.maxAgentRadius = 1.0f;
    }
    impl_->settings = settings;
}

NavigationSystem::~NavigationSystem() {
    auto& systems = InstalledSystems();
    systems.erase(std::remove_if(systems.begin(), systems.end(), [&](const Installed& i) { return i.system == this; }),
                  systems.end());
    // Agents can outlive the system, so the survivors are unlinked and made idle; otherwise they
    // would keep slot numbers of a crowd that is gone.
    for (auto& h : impl_->registered) {
        if (NavMeshAgent* a = h.Get()) {
            a->system_.reset();
            a->slot_ = -1;
            Impl::ClearTravel(*a);
        }
    }
}

std::shared_ptr<NavigationSystem> NavigationSystem::Install(World& world, std::shared_ptr<const NavMesh> mesh,
                                                            NavCrowdSettings settings) {
    // A shared pointer must own the system before agents register, because Register takes a weak
    // pointer to it from the object itself.
    std::shared_ptr<NavigationSystem> system(new NavigationSystem(world, settings));
    InstalledSystems().push_back({&world, system.get()});
    world.AddSystem(system);
    system->impl_->mesh = std::move(mesh);
    system->impl_->Rebuild();
    // Agents enabled before the system existed join now.
    std::vector<NavMeshAgent*> agents;
    // Agents that already have a live system are passed over, so none is registered twice.
    world.FindAll(agents);
    for (NavMeshAgent* a : agents)
        if (a->IsActiveAndEnabled() && !a->System()) system->Register(*a);
    return system;
}

std::shared_ptr<NavigationSystem> NavigationSystem::For(const World& world) {
    auto& systems = InstalledSystems();
    // Searches from the newest entry, so the system installed last wins when a world has several.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (it->world == &world) return it->system->shared_from_this();
    return nullptr;
}

// Destinations are kept as points and not snapped to the new mesh. A walking agent whose
// destination has no polygon close by becomes Failed.
void NavigationSystem::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
    impl_->mesh = std::move(mesh);
    impl_->Rebuild();
}

const std::shared_ptr<const NavMesh>& NavigationSystem::Mesh() const { return impl_->mesh; }

int NavigationSystem::PlacedAgentCount() const { return impl_->PlacedCount(); }
int NavigationSystem::Capacity() const { return impl_->capacity; }

void NavigationSystem::OnTweens() { Update(impl_->world->Clock().deltaTime); }

void NavigationSystem::Update(float deltaTime) {
    Impl& m = *impl_;
    // PreUpdate divides by the time step, so zero must not get through; the negated test stops NaN
    // too.
    if (!m.crowd || !(deltaTime > 0.0f)) return;
    // The agents are listed first because Teleport frees and reassigns slots: walking the slots
    // directly could skip an agent or handle it twice. The raw pointers serve this call only.
    m.frameAgents.clear();
    for (size_t i = 0; i < m.slots.size(); ++i) {
        if (NavMeshAgent* a = m.slots[i].Get()) {
            m.frameAgents.push_back(a);
        } else if (m.slots[i].WasSet()) {
            // Its agent went without leaving the crowd.
            m.Free(static_cast<int>(i));
        }
    }
    for (NavMeshAgent* a : m.frameAgents) m.PreUpdate(*a, deltaTime);
    m.crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* a : m.frameAgents) m.PostUpdate(*a, deltaTime);
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    Impl& m = *impl_;
    agent.system_ = weak_from_this();
    Impl::ClearTravel(agent);
    // Added before any placement is tried, so an agent that can't be placed now is tried again by
    // the next Rebuild.
    m.registered.push_back(Handle<NavMeshAgent>(agent));
    if (!m.crowd) {
        if (!m.mesh || !m.mesh->Valid())
            Log::Error("NavMeshAgent: there is no navigation mesh; the agent will not move", &agent);
        return;
    }
    // With 64 of 64 slots taken, the next agent raises capacity to 128. The rebuild makes the
    // walking agents plan their paths again.
    if (m.PlacedCount() >= m.capacity) {
        m.capacity *= 2;
        m.Rebuild();  // places every registered agent, this one included
        return;
    }
    m.Place(agent);
}

// Also works for an agent that was never placed. The link back to the system is left for the agent
// to clear.
void NavigationSystem::Unregister(NavMeshAgent& agent) {
    Impl& m = *impl_;
    m.Free(agent.slot_);
    agent.slot_ = -1;
    auto& r = m.registered;
    r.erase(std::remove(r.begin(), r.end(), Handle<NavMeshAgent>(agent)), r.end());
    Impl::ClearTravel(agent);
}

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const glm::vec3& point) {
    Impl& m = *impl_;
    if (!agent.IsActiveAndEnabled() || agent.slot_ < 0 || !m.crowd) {
        Log::Error("SetDestination can only be called on an enabled agent placed on a navigation mesh", &agent);
        return false;
    }
    if (!Finite(point)) {
        Log::Error("SetDestination: the destination is not a finite point", &agent);
        return false;
    }
    auto onMesh = m.mesh->SamplePosition(point, kDestinationSnap);
    if (!onMesh) {
        Log::Warning("SetDestination: nothing walkable near (" + std::to_string(point.x) + ", " +
                         std::to_string(point.y) + ", " + std::to_string(point.z) + ")",
                     &agent);
        return false;
    }
    using Travel = NavMeshAgent::Travel;
    // Compares snapped points, so two requests off the mesh that land on the same spot count as
    // one, and an arrived agent stays arrived. Idle is excluded because its stored destination is
    // stale, Failed so that asking again retries.
    if (agent.travel_ != Travel::Idle && agent.travel_ != Travel::Failed &&
        glm::distance(*onMesh, agent.destination_) < kSameDestination)
        return true;
    agent.destination_ = *onMesh;
    if (!m.SubmitTarget(agent)) {
        Log::Error("SetDestination: the crowd refused the destination", &agent);
        agent.travel_ = Travel::Failed;
        agent.hasPath_ = false;
        return false;
    }
    agent.travel_ = Travel::Pending;
    // A straight-line estimate, so the distance to the previous destination isn't reported until
    // the next update.
    agent.remaining_ = glm::distance(agent.GetTransform().Position(), agent.destination_);
    return true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    Impl& m = *impl_;
    if (!agent.IsActiveAndEnabled() || agent.slot_ < 0 || !m.crowd) {
        Log::Error("Warp can only be called on an enabled agent placed on a navigation mesh", &agent);
        return false;
    }
    // Checked before anything changes, so a refused warp leaves the agent where it is, with its
    // path.
    if (!Finite(position) || !m.mesh->SamplePosition(position, kPlaceSnap)) {
        Log::Error("Warp: the position is not on or near the navigation mesh", &agent);
        return false;
    }
    m.Free(agent.slot_);
    Impl::ClearTravel(agent);
    // Place starts from the transform, so the raw position goes there first and is then replaced
    // by the mesh point.
    agent.GetTransform().SetPosition(position);
    return m.Place(agent);
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    Impl& m = *impl_;
    // Only a placed agent has a crowd target and velocities to wipe; the agent's own fields are
    // cleared either way.
    if (m.crowd && agent.slot_ >= 0) {
        dtCrowdAgent& ag = *m.crowd->getEditableAgent(agent.slot_);
        m.Halt(agent, ag, NavMeshAgent::Travel::Idle);
    }
    Impl::ClearTravel(agent);
}

void NavigationSystem::SetStopped(NavMeshAgent& agent, bool stopped) { agent.stopped_ = stopped; }

}  // namespace engine::nav
