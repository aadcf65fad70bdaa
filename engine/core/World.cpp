/*
 * Owns the scene objects, runs their components' handlers and steps the frame. Objects go live at
 * once or, when deferred, in a batch after their tree is built; going live creates and enables
 * components, lists them for their phases and queues their starts. A frame advances the clock,
 * then runs input, starts, physics steps, updates, tweens, late updates, drawing and the queued
 * destruction. Destroyed objects and components move to graveyards and are freed after the lists
 * have dropped them, because lists and running handlers hold raw pointers.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/StructureVersion.h"

namespace engine {
namespace {

// The constructor puts the new world here and remembers the one it replaced; the destructor puts
// that one back if the world being destroyed is still current.
World* g_current = nullptr;

// Physics steps run per frame at most; beyond that the backlog is dropped so a slow frame
// does not snowball into ever slower ones.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// Puts a parent before its children and keeps siblings in order. RunCreationBatch relies on this
// when it reads a parent's activation.
void CollectDepthFirst(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectDepthFirst(child->Owner(), out);
}

// Up to this size RunPendingStarts uses an insertion sort, whose cost grows with the square of the
// count: 32 entries need at most 496 swaps.
constexpr size_t kInPlaceSortLimit = 32;

}  // namespace

// Execution order first, then creation sequence: the stable, deterministic order of every list.
bool World::OrderLess(const Component* a, const Component* b) {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->sequence_ < b->sequence_;
}

bool World::StartOrderLess(const Component* a, const Component* b) { return a->order_ < b->order_; }

World::World() : routines_(std::make_unique<RoutineScheduler>(time_)) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // Like a quitting game: every object gets its disable and destroy handlers.
    DestroyAllObjects();
    // Destroy handlers may have started routines again, so they are stopped once more before the
    // components go.
    routines_->StopAll();
    // Compact reads components through the list pointers, so it must run before the graveyards are
    // cleared.
    Compact();
    graveyard_.clear();
    componentGraveyard_.clear();
    objects_.clear();
    if (g_current == this) g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no world exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

// --- objects ------------------------------------------------------------------------------

SceneObject& World::MakeObject(std::string name, Transform* parent, int sceneSlot, bool deferred) {
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name), sceneSlot));
    SceneObject& o = *owned;
    NoteStructureChange();
    // Knowing its own place in objects_ lets RetireObject remove an object without a search.
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++objectCount_;
    // A parent that is already dead counts as none, and the new object becomes a root.
    if (parent && parent->Owner().dead_) parent = nullptr;
    if (parent) {
        SceneObject& p = parent->Owner();
        parent->children_.push_back(&o.transform_);
        o.transform_.parent_ = parent;
        Transform::Touch();
        if (p.batchPending_) deferred = true;  // a child of a held-back object waits with it
        // Only a child that goes live at once takes over its parent's slot; a deferred object
        // keeps the slot it was given.
        if (!deferred) o.sceneSlot_ = p.sceneSlot_;
    } else {
        roots_.push_back(&o);
    }
    o.batchPending_ = deferred;
    if (!deferred) o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
    return o;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    int slot = parent ? parent->Owner().sceneSlot_ : activeScene_;
    return MakeObject(std::move(name), parent, slot, false);
}

SceneObject& World::CreateObjectDeferred(std::string name, Transform* parent, int sceneSlot) {
    return MakeObject(std::move(name), parent, sceneSlot, true);
}

// Works in two passes: first the whole tree gets its active flags, then the handlers run in
// execution order. A create handler can therefore look at siblings and children and find their
// activation already settled.
void World::RunCreationBatch(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots)
        if (root && !root->dead_) CollectDepthFirst(*root, objects);
    std::vector<Component*> components;
    NoteStructureChange();
    for (SceneObject* o : objects) {
        // Objects that are not held back are already live and are left alone, which also makes
        // overlapping roots harmless.
        if (!o->batchPending_) continue;
        o->batchPending_ = false;
        const Transform* parent = o->transform_.parent_;
        // The parent's flag is final at this point, since parents come before children in the
        // list.
        o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_) {
            c->sequence_ = nextSequence_++;  // listing order breaks execution-order ties
            components.push_back(c.get());
        }
    }
    std::stable_sort(components.begin(), components.end(), OrderLess);
    CreateAndEnable(components);
}

void World::AttachComponent(SceneObject& object, Component& c) {
    c.sequence_ = nextSequence_++;
    c.order_ = c.ExecutionOrder();
    // On a held-back or inactive object nothing runs yet; the creation batch or a later activation
    // picks the component up from the object.
    if (object.batchPending_ || object.dead_ || !object.activeInHierarchy_) return;
    std::vector<Component*> one{&c};
    CreateAndEnable(one);
}

// Create and enable run back to back for one component before the next gets its turn, so an enable
// handler can't count on later components having been created.
void World::CreateAndEnable(std::vector<Component*>& components) {
    for (Component* c : components) {
        // Checked at the moment of the call: an earlier handler may have deactivated the object.
        if (c->dead_ || !c->object_->activeInHierarchy_) continue;
        if (!c->created_) {
            // Set before the call, so that a handler which switches its own object off and on
            // again does not get a second create.
            c->created_ = true;
            Guard(c, [c] { c->OnCreate(); });
        }
        // The create handler may have disabled or destroyed the component, deactivated the object,
        // or already caused the enable, so each condition is tested again.
        if (c->enabled_ && !c->dead_ && c->object_->activeInHierarchy_ && !c->enableCalled_) EnableComponent(*c);
    }
}

// Flag, listing and start are in place before the handler runs. If the handler disables its own
// component, DisableComponent then finds a complete state to undo.
void World::EnableComponent(Component& c) {
    c.enableCalled_ = true;
    List(c);
    if (!c.started_) QueueStart(c);
    Guard(&c, [&c] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    // The flag pairs the handlers: without a preceding enable there is no disable. Clearing it
    // before the call stops a nested disable from running the handler twice.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Unlist(c);
    Guard(&c, [&c] { c.OnDisable(); });
}

void World::OnComponentEnabledChanged(Component& c) {
    SceneObject& o = *c.object_;
    // While the object is inactive or held back, only the enabled flag counts; CreateAndEnable
    // reads it when the object goes live.
    if (o.batchPending_ || !o.activeInHierarchy_) return;
    if (c.enabled_) {
        if (!c.created_) {
            std::vector<Component*> one{&c};
            CreateAndEnable(one);
        } else if (!c.enableCalled_) {
            EnableComponent(c);
        }
    } else {
        DisableComponent(c);
    }
}

void World::QueueStart(Component& c) {
    // Keeps a component that is disabled and enabled again before its start from being queued
    // twice.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void World::RunPendingStarts() {
    // Starts queued by starts run in the same pass, so a component made in a start handler
    // still starts before its first frame.
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        // The swap gives the loop a vector of its own, so starts queued by a start handler go to
        // the other one and wait for the next round. Whatever is left after 64 rounds stays queued
        // for the next call.
        runningStarts_.swap(pendingStarts_);
        // Stable: equal orders start in queue order. A frame's few starts are sorted in place
        // (std::stable_sort takes a buffer); a scene load's many take the library sort.
        if (runningStarts_.size() <= kInPlaceSortLimit) {
            // Insertion sort: an entry moves forward only past strictly larger orders. Orders 5,
            // 0, 5 become 0, 5, 5 with the two fives still in queue order.
            for (size_t i = 1; i < runningStarts_.size(); ++i)
                for (size_t j = i; j > 0 && StartOrderLess(runningStarts_[j], runningStarts_[j - 1]); --j)
                    std::swap(runningStarts_[j], runningStarts_[j - 1]);
        } else {
            std::stable_sort(runningStarts_.begin(), runningStarts_.end(), StartOrderLess);
        }
        for (Component* c : runningStarts_) {
            // Cleared before the checks below, or a skipped component could never be queued again.
            c->startQueued_ = false;
            if (c->dead_ || c->started_ || !c->enableCalled_) continue;  // a later enable queues it again
            // A component on its way out (a duplicate singleton destroyed at creation) never starts.
            if (c->destroyPending_ || c->object_->destroyPending_) continue;
            c->started_ = true;
            Guard(c, [c] { c->OnStart(); });
        }
        runningStarts_.clear();
    }
}

// --- activation -----------------------------------------------------------------------------

void World::SetActiveInternal(SceneObject& object, bool active) {
    if (object.dead_ || object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    // A held-back object just records the flag; RunCreationBatch works out its activation from it.
    if (object.batchPending_) return;
    RefreshActivation(object);
}

void World::RefreshActivation(SceneObject& root) {
    auto borrowed = objectScratch_.Borrow();
    std::vector<SceneObject*>& changed = *borrowed;
    // Sets the new flags for the whole subtree before any handler runs and collects the objects
    // that flipped. A child that is switched off itself stays inactive when its parent goes
    // active, so the walk stops there and leaves its subtree out.
    auto walk = [&](auto& self, SceneObject& o, bool parentActive) -> void {
        bool now = o.activeSelf_ && parentActive && !o.batchPending_;
        if (now == o.activeInHierarchy_) return;  // nothing below changes either
        o.activeInHierarchy_ = now;
        changed.push_back(&o);
        for (Transform* child : o.transform_.children_) self(self, child->Owner(), now);
    };
    const Transform* parent = root.transform_.parent_;
    bool parentActive = !parent || parent->Owner().activeInHierarchy_;
    // Has to be read before the walk overwrites it. The collected objects flip the same way as the
    // root, so this one value picks the direction.
    bool before = root.activeInHierarchy_;
    walk(walk, root, parentActive);
    if (changed.empty()) return;
    NoteStructureChange();
    if (!before) Activate(changed);
    else Deactivate(changed);
}

void World::Activate(std::vector<SceneObject*>& objects) {
    auto borrowed = componentScratch_.Borrow();
    std::vector<Component*>& components = *borrowed;
    for (SceneObject* o : objects)
        for (auto& c : o->components_) components.push_back(c.get());
    // The order is total (creation sequences are unique), so an unstable sort gives the same
    // list without the scratch buffer a stable sort takes.
    std::sort(components.begin(), components.end(), OrderLess);
    CreateAndEnable(components);
}

void World::Deactivate(std::vector<SceneObject*>& objects) {
    auto borrowed = componentScratch_.Borrow();
    std::vector<Component*>& components = *borrowed;
    for (SceneObject* o : objects)
        for (auto& c : o->components_) components.push_back(c.get());
    // Routines of the whole group end before the first disable handler runs. The handlers then go
    // in hierarchy order, not in execution order.
    for (Component* c : components) routines_->StopAllOwnedBy(*c);
    for (Component* c : components)
        if (!c->dead_) DisableComponent(*c);
}

// Called once the transform links are changed. The root list follows the new parent, and an object
// moved below a parent in another scene takes its whole subtree into that scene. An object that
// becomes a root keeps its slot.
void World::OnParentChanged(SceneObject& object, Transform* oldParent) {
    Transform* parent = object.transform_.parent_;
    CompactRoots();
    if (!oldParent && parent) roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    if (oldParent && !parent) roots_.push_back(&object);
    if (parent && parent->Owner().sceneSlot_ != object.sceneSlot_) {
        std::vector<SceneObject*> subtree;
        CollectDepthFirst(object, subtree);
        for (SceneObject* o : subtree) o->sceneSlot_ = parent->Owner().sceneSlot_;
    }
    if (!object.batchPending_) RefreshActivation(object);
}

void World::MarkSurviving(SceneObject& object) {
    if (object.transform_.parent_) {
        Log::Warning("only root objects survive scene loads; detached from its parent", &object);
        object.transform_.SetParent(nullptr, true);
    }
    // The slot is set on the whole subtree. UnloadSceneSlot compares the slot of the root, so
    // unloading an ordinary scene passes this object by.
    std::vector<SceneObject*> subtree;
    CollectDepthFirst(object, subtree);
    for (SceneObject* o : subtree) o->sceneSlot_ = kSurvivingScene;
}

// --- lists ----------------------------------------------------------------------------------

void World::List(Component& c) {
    // listed_ holds the phases the component wants now, stored_ the lists that physically contain
    // it. The two differ between an enable or disable and the next flush or compaction.
    c.listed_ = c.phases_;
    // Queued only if some wanted list lacks it: wanted 011 with 001 stored leaves 010. A component
    // enabled again before compaction is still in its lists and simply becomes valid there.
    if (c.phases_ & ~c.stored_) pendingAdds_.push_back(&c);
}

void World::Unlist(Component& c) {
    if (!c.listed_) return;
    // The entry itself stays in the lists, so disabling from inside a phase does not shift the
    // vector being walked; RunPhase skips it by this mask.
    c.listed_ = 0;
    listsDirty_ = true;
}

// Moves waiting components into the phase lists. It runs between phases, because inserting into a
// list during its own walk would shift entries.
void World::FlushAdditions() {
    if (pendingAdds_.empty()) return;
    struct Target {
        std::vector<Component*>* list;
        PhaseMask bit;
    };
    const Target targets[] = {{&updateList_, kPhaseUpdate}, {&lateList_, kPhaseLateUpdate},
                              {&physicsList_, kPhasePhysicsStep}};
    for (const Target& t : targets) {
        size_t oldSize = t.list->size();
        for (Component* c : pendingAdds_) {
            // The stored_ test also drops repeats, as a component enabled twice before a flush can
            // be queued twice.
            if (c->dead_ || !(c->listed_ & t.bit) || (c->stored_ & t.bit)) continue;
            c->stored_ |= t.bit;
            t.list->push_back(c);
        }
        // Only the new tail is sorted and then merged into the sorted rest. A list with orders 0,
        // 10 and additions 5, -1 sorts the tail to -1, 5 and ends as -1, 0, 5, 10.
        auto mid = t.list->begin() + static_cast<std::ptrdiff_t>(oldSize);
        if (mid == t.list->end()) continue;
        std::sort(mid, t.list->end(), OrderLess);
        std::inplace_merge(t.list->begin(), mid, t.list->end(), OrderLess);
    }
    pendingAdds_.clear();
}

void World::Compact() {
    struct Target {
        std::vector<Component*>* list;
        PhaseMask bit;
    };
    const Target targets[] = {{&updateList_, kPhaseUpdate}, {&lateList_, kPhaseLateUpdate},
                              {&physicsList_, kPhasePhysicsStep}};
    for (const Target& t : targets) {
        std::erase_if(*t.list, [&](Component* c) {
            if (c->listed_ & t.bit) return false;
            // The stored bit goes together with the entry; if it stayed set, a later enable would
            // assume the component was still in the list.
            c->stored_ &= static_cast<PhaseMask>(~t.bit);
            return true;
        });
    }
    std::erase_if(pendingAdds_, [](Component* c) { return c->dead_; });
    std::erase_if(pendingStarts_, [](Component* c) { return c->dead_; });
    listsDirty_ = false;
}

void World::RunPhase(std::vector<Component*>& list, PhaseMask phase, void (Component::*handler)(),
                     const char* name) {
    const size_t n = list.size();  // additions wait for the next phase
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Conditions are read right before the call, so a component disabled or marked for
        // destruction by an earlier handler is skipped in the same phase. One enabled after the
        // last pass of starts waits until its start has run.
        if (!(c->listed_ & phase) || !c->started_ || c->destroyPending_ || c->object_->destroyPending_) continue;
        DispatchScope scope(*this);
        // An exception is logged and ends just this handler; the remaining components still get
        // their call.
        try {
            (c->*handler)();
        } catch (const std::exception& e) {
            Log::Error(std::string(name) + " threw: " + e.what(), c);
        } catch (...) {
            Log::Error(std::string(name) + " threw an unknown exception", c);
        }
    }
}

// --- destruction ----------------------------------------------------------------------------

void World::Destroy(SceneObject& object, float delay) {
    if (object.dead_) return;
    if (delay > 0.0f) {
        // The due time is in scaled game time, so it stands still while the time scale is 0: a
        // delay of 2 at time 3 falls due at 5. The handle lets the entry lapse if the object goes
        // earlier.
        timedDestroys_.push_back({Handle<SceneObject>(object), time_.time + delay});
        return;
    }
    if (object.destroyPending_) return;
    // These handlers run immediately, not at the end of the frame, and may destroy the object
    // themselves, which is why the flags are tested again afterwards.
    SendDestroyRequested(object);
    if (object.dead_ || object.destroyPending_) return;
    std::vector<SceneObject*> subtree;
    CollectDepthFirst(object, subtree);
    // Marking the subtree keeps its components out of later phases and starts at once, although
    // disable and destroy handlers wait for the queue. Only the top object is queued, since
    // DestroyNow takes the children along.
    for (SceneObject* o : subtree) o->destroyPending_ = true;
    destroyQueue_.push_back(Handle<SceneObject>(object));
}

void World::SendDestroyRequested(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectDepthFirst(object, subtree);
    std::vector<Handle<Component>> components;
    for (SceneObject* o : subtree) {
        // The flag lets an object send its request once, so DestroyNow does not repeat what
        // Destroy has already sent.
        if (o->destroyRequested_) continue;
        o->destroyRequested_ = true;
        for (auto& c : o->components_)
            if (c->created_ && !c->dead_) components.emplace_back(*c);
    }
    // Handles are used because a handler may destroy components that are still to come in this
    // list.
    for (const Handle<Component>& h : components)
        if (Component* c = h.Get()) Guard(c, [c] { c->OnDestroyRequested(); });
}

void World::Destroy(Component& component) {
    if (component.dead_ || component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(Handle<Component>(component));
}

void World::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
    // Inside a frame or a handler the memory has to wait; Step frees it at the end of the frame.
    if (!inFrame_ && dispatchDepth_ == 0) FreeGraveyard();
}

void World::DestroyAllObjects() {
    CompactRoots();
    // A copy, because destroy handlers can add roots or compact the list during the walk.
    std::vector<SceneObject*> roots = roots_;
    ++dispatchDepth_;  // keep memory until every handler has run
    for (SceneObject* root : roots)
        if (!root->dead_) DestroyNow(*root);
    --dispatchDepth_;
    if (!inFrame_) FreeGraveyard();
}

void World::UnloadSceneSlot(int slot) {
    // Collected first, since the handlers run by DestroyNow may change roots_.
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots_)
        if (!root->dead_ && root->sceneSlot_ == slot) doomed.push_back(root);
    for (SceneObject* root : doomed) DestroyNow(*root);
    if (!inFrame_ && dispatchDepth_ == 0) FreeGraveyard();
}

void World::DestroyNow(SceneObject& object) {
    if (object.dead_) return;
    SendDestroyRequested(object);
    if (object.dead_) return;
    std::vector<SceneObject*> subtree;
    CollectDepthFirst(object, subtree);
    for (SceneObject* o : subtree) o->destroyPending_ = true;
    NoteStructureChange();
    // Disable handlers below the object first, then destroy handlers, then the memory goes.
    std::vector<Component*> components;
    for (SceneObject* o : subtree)
        for (auto& c : o->components_) components.push_back(c.get());
    for (Component* c : components) routines_->StopAllOwnedBy(*c);
    for (Component* c : components)
        if (!c->dead_) DisableComponent(*c);
    // Cleared between the two passes: disable handlers still see the objects as active, destroy
    // handlers see them as inactive.
    for (SceneObject* o : subtree) o->activeInHierarchy_ = false;
    for (Component* c : components) {
        if (c->dead_ || !c->created_) continue;
        Guard(c, [c] { c->OnDestroy(); });
    }
    // Systems are told while the objects are still linked and not yet marked dead, so they can
    // still read names, parents and components.
    for (SceneObject* o : subtree)
        for (auto& system : systems_) system->OnObjectDestroyed(*o);
    if (object.dead_) return;  // a destroy handler destroyed it already
    if (Transform* parent = object.transform_.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
        object.transform_.parent_ = nullptr;
        Transform::Touch();
    } else {
        ++deadRoots_;  // removed by CompactRoots, once it is marked dead below
    }
    // Only the top object was unlinked. Links inside the subtree stay as they are, and objects a
    // handler has already retired are skipped.
    for (SceneObject* o : subtree) RetireObject(*o);
}

// Dead roots are just counted when destroyed and removed here in one pass, so unloading a scene
// with many roots does not search the list for each one. Code that walks roots_ in between has to
// skip dead entries.
void World::CompactRoots() const {
    if (deadRoots_ == 0) return;
    std::erase_if(roots_, [](const SceneObject* root) { return root->dead_; });
    deadRoots_ = 0;
}

void World::RetireObject(SceneObject& o) {
    if (o.dead_) return;
    for (auto& c : o.components_) {
        routines_->StopAllOwnedBy(*c);
        c->dead_ = true;
        c->listed_ = 0;
        static_cast<Object&>(*c).RetireId();
    }
    listsDirty_ = true;
    o.dead_ = true;
    static_cast<Object&>(o).RetireId();
    size_t index = o.worldIndex_;
    // Ownership moves to the graveyard, so pointers held by running handlers and by the lists stay
    // valid for now.
    graveyard_.push_back(std::move(objects_[index]));
    // Fills the gap with the last object: retiring index 1 of 4 moves index 3 to 1 and updates its
    // worldIndex_. The order of objects_ therefore means nothing. The last object itself needs no
    // move.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    --objectCount_;
}

void World::DestroyComponentNow(Component& c) {
    if (c.dead_) return;
    NoteStructureChange();
    routines_->StopAllOwnedBy(c);
    DisableComponent(c);
    if (c.created_) Guard(&c, [&c] { c.OnDestroy(); });
    if (c.dead_) return;
    // Stopped a second time, because the disable and destroy handlers may have started new
    // routines.
    routines_->StopAllOwnedBy(c);
    c.dead_ = true;
    c.listed_ = 0;
    listsDirty_ = true;
    static_cast<Object&>(c).RetireId();
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // The component leaves its object now but keeps its memory, as phase lists may still point
        // at it until Compact.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::RunEndOfFrame() {
    if (!timedDestroys_.empty()) {
        // Collect first: Destroy may append to the list.
        std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
            SceneObject* o = t.object.Get();
            if (!o) return true;
            if (t.at > time_.time) return false;
            // No handler runs inside this predicate, so timedDestroys_ can't change while it is
            // being filtered; DestroyNow sends the request and marks the children later.
            if (!o->destroyPending_) {
                o->destroyPending_ = true;
                destroyQueue_.push_back(t.object);
            }
            return true;
        });
    }
    // Destroy handlers may destroy more; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Loops by index and reads the size anew, since handlers may append to the queue. An entry
        // whose target has gone meanwhile is skipped through its handle.
        for (size_t i = 0; i < componentDestroyQueue_.size(); ++i)
            if (Component* c = componentDestroyQueue_[i].Get()) DestroyComponentNow(*c);
        componentDestroyQueue_.clear();
        for (size_t i = 0; i < destroyQueue_.size(); ++i)
            if (SceneObject* o = destroyQueue_[i].Get()) DestroyNow(*o);
        destroyQueue_.clear();
    }
}

void World::FreeGraveyard() {
    // A handler still on the stack may belong to an object in the graveyard, so nothing is freed
    // until the outermost dispatch has ended.
    if (dispatchDepth_ > 0) return;
    CompactRoots();  // no root may point at what goes now
    if (graveyard_.empty() && componentGraveyard_.empty()) return;
    Compact();  // no list may point at what goes now
    graveyard_.clear();
    componentGraveyard_.clear();
}

// --- lookups --------------------------------------------------------------------------------

void World::ForEachComponent(const std::function<void(Component&)>& visit) const {
    // Handles are gathered before the first visit, so the visitor may create or destroy freely:
    // components gone by their turn are skipped, new ones are not visited. Templates are left out.
    std::vector<Handle<Component>> all;
    for (SceneObject* root : roots_) {
        if (root->dead_ || root->sceneSlot_ == kTemplateScene) continue;
        std::vector<SceneObject*> objects;
        CollectDepthFirst(*root, objects);
        for (SceneObject* o : objects)
            for (auto& c : o->components_)
                if (!c->dead_) all.emplace_back(*c);
    }
    for (auto& h : all)
        if (Component* c = h.Get()) visit(*c);
}

SceneObject* World::FindObjectByName(std::string_view name) const {
    // The first match in root order and then depth first wins when names repeat. Inactive objects
    // are found too.
    for (SceneObject* root : roots_) {
        if (root->dead_ || root->sceneSlot_ == kTemplateScene) continue;
        std::vector<SceneObject*> objects;
        CollectDepthFirst(*root, objects);
        for (SceneObject* o : objects)
            if (o->name_ == name) return o;
    }
    return nullptr;
}

// --- frame ----------------------------------------------------------------------------------

void World::AddSystem(std::shared_ptr<EngineSystem> system) {
    if (system) systems_.push_back(std::move(system));
}

void World::RemoveSystem(const std::shared_ptr<EngineSystem>& system) {
    std::erase(systems_, system);
}

void World::Step(float realDelta) {
    if (inFrame_) {
        Log::Error("a frame was stepped from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    // A negative, infinite or NaN delta becomes 0; the frame still runs, but time stands still.
    if (realDelta < 0.0f || !std::isfinite(realDelta)) realDelta = 0.0f;
    time_.unscaledDeltaTime = realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realDelta;
    ++time_.frameCount;

    for (size_t i = 0; i < systems_.size(); ++i) Guard(nullptr, [&] { systems_[i]->OnInput(); });

    // Runs before physics so that new components take part in this frame's steps, and again after
    // it for those that physics handlers made.
    RunPendingStarts();
    time_.physicsAccumulator += time_.deltaTime;
    int steps = 0;
    // Read once, so a handler that changes the fixed step does not alter the length of the steps
    // still due in this frame.
    const double step = time_.fixedDeltaTime;
    // Time left over carries to the next frame. With frames of 0.016 and steps of 0.02 the first
    // frame runs no step; the second reaches 0.032, runs one and keeps 0.012. The small slack
    // keeps a rounding error from delaying a step that is due.
    while (time_.physicsAccumulator + 1e-9 >= step) {
        // A frame of 0.5 seconds with steps of 0.02 would owe 25 steps; 8 run and the rest of the
        // time is dropped.
        if (steps == kMaxPhysicsStepsPerFrame) {
            time_.physicsAccumulator = 0.0;
            break;
        }
        ++steps;
        time_.physicsAccumulator -= step;
        time_.inPhysicsStep = true;
        ++time_.physicsStepCount;
        time_.fixedTime += step;
        for (size_t i = 0; i < systems_.size(); ++i)
            Guard(nullptr, [&] { systems_[i]->OnPhysicsStep(static_cast<float>(step)); });
        FlushAdditions();
        RunPhase(physicsList_, kPhasePhysicsStep, &Component::OnPhysicsStep, "OnPhysicsStep");
        routines_->ResumePhysicsWaiters();
        time_.inPhysicsStep = false;
    }

    RunPendingStarts();
    FlushAdditions();
    RunPhase(updateList_, kPhaseUpdate, &Component::OnUpdate, "OnUpdate");
    routines_->ResumeFrameWaiters();
    for (size_t i = 0; i < systems_.size(); ++i) Guard(nullptr, [&] { systems_[i]->OnTweens(); });
    FlushAdditions();
    RunPhase(lateList_, kPhaseLateUpdate, &Component::OnLateUpdate, "OnLateUpdate");
    for (size_t i = 0; i < systems_.size(); ++i) Guard(nullptr, [&] { systems_[i]->OnDraw(); });

    RunEndOfFrame();
    for (size_t i = 0; i < systems_.size(); ++i) Guard(nullptr, [&] { systems_[i]->OnEndOfFrame(); });
    // Done after the last phase, when no list is being walked.
    if (listsDirty_) Compact();
    FreeGraveyard();
    inFrame_ = false;
}

void World::StepFrames(int frames, float frameStep) {
    for (int i = 0; i < frames; ++i) Step(frameStep);
}

void World::StepSeconds(float seconds, float frameStep) {
    if (frameStep <= 0.0f) return;
    // The slack absorbs rounding in the division: a quotient of 10.00001 gives 10 frames instead
    // of 11, while 10.5 gives 11. The time stepped can therefore go past the time asked for.
    int frames = static_cast<int>(std::ceil(seconds / frameStep - 1e-4));
    StepFrames(frames, frameStep);
}

void World::SendApplicationPause(bool paused) {
    ForEachComponent([&](Component& c) {
        // Tested at the moment of the visit, so a component disabled by an earlier pause handler
        // is passed over.
        if (!c.IsActiveAndEnabled()) return;
        Guard(&c, [&] { c.OnApplicationPause(paused); });
    });
}

void World::LogException(const Object* context, const char* what) {
    Log::Error(std::string("exception: ") + what, context);
}

void World::ReportUnknownException(const Object* context) { Log::Error("unknown exception", context); }

}  // namespace engine
