/*
 * Decides when a pile is handed over and to whom. Trigger entry stores the picker and collects at
 * once, while the update counts _autoPickTimer down and collects again; both go through the
 * virtual GetCollected, which passes the pile's objects to the picker's CollectObjects. The
 * checker subclass gates that method and the timer with _canCollect. Get works the other way and
 * fills the pile from the pool.
 */
#include "game/framework/pickup/CollectableResourceObjectStack.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace barkeep {

void CollectableResourceObjectStack::OnStart() { _autoPickTimer = _autoPickCheckInterval; }

void CollectableResourceObjectStack::OnUpdate() { TickAutoPick(); }

// The timer runs whether or not a picker is inside, and entry does not restart it, so the first
// repeat may come sooner than a full interval after entry. It is reset rather than advanced by the
// interval, so a long frame causes one check, not several.
void CollectableResourceObjectStack::TickAutoPick() {
    if (!_autoPickOnStay) return;
    _autoPickTimer -= engine::Time::DeltaTime();
    if (_autoPickTimer > 0.0f) return;
    _autoPickTimer = _autoPickCheckInterval;
    GetCollected();
}

void CollectableResourceObjectStack::OnTriggerEnter(engine::Collider& other) {
    auto* picker = other.GetObject().GetComponent<CollectableResourceObjectPicker>();
    if (!picker) return;
    _picker = picker;
    GetCollected();
}

void CollectableResourceObjectStack::OnTriggerExit(engine::Collider& other) {
    auto* picker = other.GetObject().GetComponent<CollectableResourceObjectPicker>();
    // If A enters and then B, A's exit leaves B remembered; after B's exit no picker is, even if A
    // is still inside.
    if (picker && picker == _picker.Get()) _picker = nullptr;
}

void CollectableResourceObjectStack::GetCollected() {
    CollectableResourceObjectPicker* picker = _picker.Get();
    ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!picker || !stack || !stack->HasObject()) return;
    const std::vector<ResourceObject*> objects = stack->GetEveryObject();
    picker->CollectObjects(objects);
}

void CollectableResourceObjectStack::Get(int count) {
    ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!stack) {
        VaskelLogger::LogError("CollectableResourceObjectStack: no resource stack is set", this);
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The pool's own Get keeps the value the object had; ResourceObjectPool::Get would set one.
        ResourceObject* object = KeyedGlobalObjectPool<barkeep::Resource, ResourceObject>::Get(_resource.Get());
        // Ends the whole request at the first null; objects already received stay in the pile.
        if (!object) return;
        stack->ReceiveObject(object);
    }
}

// While the value is false the timer stands still, and it later resumes from where it stopped.
void CollectableResourceObjectStack_WithChecker::OnUpdate() {
    if (_canCollect.Value()) TickAutoPick();
}

// Needed besides the check in OnUpdate because trigger entry calls this directly. A refused picker
// is still remembered, so a later timed check can collect for it.
void CollectableResourceObjectStack_WithChecker::GetCollected() {
    if (_canCollect.Value()) CollectableResourceObjectStack::GetCollected();
}

struct CollectableResourceObjectStackFields {
    static void Describe(engine::ClassBuilder<CollectableResourceObjectStack>& c) {
        using S = CollectableResourceObjectStack;
        c.Field("_autoPickOnStay", &S::_autoPickOnStay, true);
        c.Field("_autoPickCheckInterval", &S::_autoPickCheckInterval, 1.0f);
        c.Field("_resourceStack", &S::_resourceStack);
        c.Field("_resource", &S::_resource);
    }
    static void DescribeChecker(engine::ClassBuilder<CollectableResourceObjectStack_WithChecker>& c) {
        c.Field("_canCollect", &CollectableResourceObjectStack_WithChecker::_canCollect);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<CollectableResourceObjectStack, engine::Component>("CollectableResourceObjectStack",
                                                                        &CollectableResourceObjectStackFields::Describe);
    engine::Register<CollectableResourceObjectStack_WithChecker, CollectableResourceObjectStack>(
        "CollectableResourceObjectStack_WithChecker", &CollectableResourceObjectStackFields::DescribeChecker);
    return true;
}();
}  // namespace

}  // namespace barkeep
