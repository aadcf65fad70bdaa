#pragma once
// Base of all behaviour attached to scene objects. The world calls the handlers:
//   OnCreate      once, when the object is first active in its hierarchy
//   OnEnable      each time the component becomes enabled on an active object
//   OnStart       once, before the component's first frame update
//   OnPhysicsStep every fixed physics step, OnUpdate every frame, OnLateUpdate after all updates
//   OnDisable     when it stops being enabled and active, OnDestroy when it goes
//   OnApplicationPause(true/false) when the application is paused or resumed
// Within one creation batch the order is ExecutionOrder() ascending, ties in listing order.

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// Which per-step handlers a class overrides; the world only lists a component in the
// phases it actually handles.
using PhaseMask = uint8_t;
inline constexpr PhaseMask kPhaseUpdate = 1;
inline constexpr PhaseMask kPhaseLateUpdate = 2;
inline constexpr PhaseMask kPhasePhysicsStep = 4;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    std::string LogName() const override;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in its hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Per-class order; a class that does not override takes its nearest base's.
    virtual int ExecutionOrder() const { return 0; }

    // Starts a routine owned by this component. It runs at once up to its first wait and
    // ends when this component's object is deactivated or destroyed. On an inactive object
    // it logs an error and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // First component of type T on the same object (defined in SceneObject.h).
    template <class T>
    T* GetComponent() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Once, when the destruction of this object (or an ancestor) is asked for or, for a timed
    // destruction, comes due: before anything is marked, so the handler can still move objects
    // out of the doomed subtree to keep them (a customer hands back the glass in its hand).
    virtual void OnDestroyRequested() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class SceneObject;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    uint64_t sequence_ = 0;   // creation order, breaks execution-order ties
    int order_ = 0;           // cached ExecutionOrder()
    PhaseMask phases_ = 0;
    PhaseMask listed_ = 0;    // phases whose world list logically holds this component
    PhaseMask stored_ = 0;    // phases whose world list physically holds an entry for it
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool dead_ = false;          // destroyed; memory kept until the end of the frame
    uint32_t firstRoutine_ = 0;  // head of the scheduler's list of routines owned by this
};

// Detects at compile time which step handlers T overrides.
template <class T>
constexpr PhaseMask PhasesOf() {
    PhaseMask mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) mask |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) mask |= kPhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= kPhasePhysicsStep;
    return mask;
}

}  // namespace engine
