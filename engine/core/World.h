#pragma once
// The world: every live scene object, the frame loop and its phases, lifecycle dispatch,
// end-of-frame destruction, routines and the clock. One world is current at a time.
//
// Frame phases (Step):
//   1 input systems
//   2 starts due, then fixed physics steps on scaled time; each step: physics systems,
//     physics-step handlers, routines waiting for the physics step
//   3 starts due, per-frame handlers (OnUpdate)
//   4 routines waiting for a frame, seconds, real seconds or a condition
//   5 tween systems, 6 late handlers, 7 draw systems
//   8 end of frame: timed destructions due, destruction of what was destroyed this frame

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVectors.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler;

// A module that takes part in the frame (physics, tweens, rendering, input).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float /*step*/) {}
    virtual void OnTweens() {}
    virtual void OnDraw() {}
    virtual void OnEndOfFrame() {}
    // Called while destruction runs, before the objects are deleted.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world (the most recently created one still alive).
    static World& Current();
    static bool HasCurrent();

    // --- objects -------------------------------------------------------------------
    // Creates an active root object in the active scene (or under `parent`). Its components
    // run creation as they are added, once the object is active.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Creates objects whose creation is held back: components added to them run nothing
    // until RunCreationBatch is called with the roots. Loaders use this for whole files.
    SceneObject& CreateObjectDeferred(std::string name, Transform* parent, int sceneSlot);
    // Runs creation and enable handlers over the held-back objects below `roots`, in
    // execution order (stable over depth-first listing), then queues their starts.
    void RunCreationBatch(const std::vector<SceneObject*>& roots);

    // Marks for destruction at the end of the frame (children too). `delay` in scaled seconds.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component);
    // Destroys now, handlers included. Used by scene unloading between frames.
    void DestroyImmediate(SceneObject& object);

    // Destroys every object now, handlers included (quitting, test teardown).
    void DestroyAllObjects();

    // Keeps a root object alive across scene loads.
    void MarkSurviving(SceneObject& object);
    int ActiveSceneSlot() const { return activeScene_; }
    void SetActiveSceneSlot(int slot) { activeScene_ = slot; }
    // Destroys, at once, every object whose scene slot is `slot`.
    void UnloadSceneSlot(int slot);

    // Roots in creation order; depth-first listing over them is the deterministic order
    // of every "all objects" query.
    const std::vector<SceneObject*>& Roots() const {
        CompactRoots();
        return roots_;
    }
    // Every component of type T on objects in loaded scenes (templates excluded),
    // inactive objects and disabled components included.
    template <class T>
    void FindAll(std::vector<T*>& out) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    // Same walk with a type test, for kinds named at run time.
    void ForEachComponent(const std::function<void(Component&)>& visit) const;
    SceneObject* FindObjectByName(std::string_view name) const;

    // --- frame ------------------------------------------------------------------------
    // Runs one frame of `realDelta` seconds (scaled by the time scale for game time).
    void Step(float realDelta);
    // Runs frames of the virtual clock's fixed step.
    void StepFrames(int frames, float frameStep = 1.0f / 60.0f);
    void StepSeconds(float seconds, float frameStep = 1.0f / 60.0f);
    // Sends pause(true/false) to every active and enabled component.
    void SendApplicationPause(bool paused);

    TimeState& Clock() { return time_; }
    const TimeState& Clock() const { return time_; }
    void ResetSceneLoadTime() { time_.sceneLoadTime = time_.unscaledTime; }

    RoutineScheduler& Routines() { return *routines_; }

    void AddSystem(std::shared_ptr<EngineSystem> system);
    void RemoveSystem(const std::shared_ptr<EngineSystem>& system);

    // Runs a handler, catching and logging what it throws with the object's name.
    template <class F>
    void Guard(const Object* context, F&& f);

    size_t ObjectCount() const { return objectCount_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct DispatchScope {
        explicit DispatchScope(World& w) : world(w) { ++world.dispatchDepth_; }
        ~DispatchScope() { --world.dispatchDepth_; }
        World& world;
    };

    static bool OrderLess(const Component* a, const Component* b);
    static bool StartOrderLess(const Component* a, const Component* b);
    SceneObject& MakeObject(std::string name, Transform* parent, int sceneSlot, bool deferred);
    void AttachComponent(SceneObject& object, Component& component);
    void OnComponentEnabledChanged(Component& component);
    void OnParentChanged(SceneObject& object, Transform* oldParent);
    void SetActiveInternal(SceneObject& object, bool active);
    void RefreshActivation(SceneObject& root);
    void Activate(std::vector<SceneObject*>& objects);
    void Deactivate(std::vector<SceneObject*>& objects);
    void CreateAndEnable(std::vector<Component*>& components);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void List(Component& c);
    void Unlist(Component& c);
    void FlushAdditions();
    void Compact();
    void RunPhase(std::vector<Component*>& list, PhaseMask phase, void (Component::*handler)(), const char* name);
    void RunEndOfFrame();
    void DestroyNow(SceneObject& object);
    // Sends OnDestroyRequested to the created components of the subtree not told yet.
    void SendDestroyRequested(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RetireObject(SceneObject& object);
    // Destroyed roots stay in roots_ (marked dead) until this removes them all in one pass, so
    // destroying many roots costs linear time, not a search and a shift per root.
    void CompactRoots() const;
    void FreeGraveyard();
    void LogException(const Object* context, const char* what);
    void ReportUnknownException(const Object* context);

    TimeState time_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // ownership; SceneObject::worldIndex_ is the index
    mutable std::vector<SceneObject*> roots_;
    mutable size_t deadRoots_ = 0;
    std::vector<Component*> updateList_, lateList_, physicsList_;
    std::vector<Component*> pendingAdds_;
    std::vector<Component*> pendingStarts_, runningStarts_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct TimedDestroy {
        Handle<SceneObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    // Destroyed objects and components whose memory waits for a moment no handler runs.
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    ScratchVectors<SceneObject*> objectScratch_;
    ScratchVectors<Component*> componentScratch_;
    uint64_t nextSequence_ = 1;
    size_t objectCount_ = 0;
    int activeScene_ = 0;
    int dispatchDepth_ = 0;
    bool inFrame_ = false;
    bool listsDirty_ = false;
    World* previous_ = nullptr;
};

template <class F>
void World::Guard(const Object* context, F&& f) {
    DispatchScope scope(*this);
    try {
        f();
    } catch (const std::exception& e) {
        LogException(context, e.what());
    } catch (...) {
        ReportUnknownException(context);
    }
}

template <class T>
void World::FindAll(std::vector<T*>& out) const {
    for (SceneObject* root : roots_) {
        if (root->dead_ || root->SceneSlot() == kTemplateScene) continue;
        root->GetComponentsInChildren(out, true);
    }
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
    for (SceneObject* root : roots_) {
        if (root->dead_ || root->SceneSlot() == kTemplateScene) continue;
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace engine
