/*
 * Keeps the number of active children under one parent in step with the hired count, applying the
 * present value on enable and later changes through a subscription that lasts until disable.
 */
#include "game/bar/assistants/WorkersSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace barkeep {

void WorkersSpawner::OnEnable() {
    Apply(_hiredWorkersCount.Value());
    // The callback holds a handle, not this, so a call after the component is gone does nothing.
    engine::Handle<WorkersSpawner> self(this);
    _countToken = _hiredWorkersCount.SubscribeValueChanged([self](int count) {
        if (WorkersSpawner* spawner = self.Get()) spawner->Apply(count);
    });
}

void WorkersSpawner::OnDisable() {
    if (_countToken) _hiredWorkersCount.UnsubscribeValueChanged(_countToken);
    _countToken = {};
}

void WorkersSpawner::Apply(int count) {
    engine::Transform* parent = _workersParent.Get();
    if (!parent) {
        engine::Log::Error("WorkersSpawner: no workers' parent is set; no assistant is shown", this);
        return;
    }
    const size_t children = parent->ChildCount();
    if (count < 0 || static_cast<size_t>(count) > children)
        engine::Log::Warning("WorkersSpawner: " + std::to_string(count) + " assistants are hired but " +
                                 std::to_string(children) + " stand ready",
                             this);
    // With 5 children, a count of 2 activates indices 0 and 1, 7 activates all five and -1 none.
    for (size_t i = 0; i < children; ++i) {
        engine::Transform* child = parent->Child(i);
        if (child) child->Owner().SetActive(static_cast<int>(i) < count);
    }
}

}  // namespace barkeep
