/*
 * Pays money onto the line's stack through a routine that takes objects from the pool one by one,
 * pausing between them.
 */
#include "game/bar/queue/Queue.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace barkeep {

void Queue::SetMoneyStack(MultiColumnResourceStack* stack, float dropInterval) {
    // Kept apart from the handle so that TryReceiveMoney can tell a line without a stack, which is
    // silent, from one whose stack is gone, which is an error.
    _hasMoneyStack = stack != nullptr;
    _moneyStack = stack;
    _moneyDropInterval = dropInterval;
}

MultiColumnResourceStack* Queue::MoneyStack() const { return _moneyStack.Get(); }

void Queue::TryReceiveMoney(int count, const glm::vec3& position) {
    if (!_hasMoneyStack || count <= 0) return;
    if (!_moneyStack) {
        engine::Log::Error("Queue: has a money stack but none is set", this);
        return;
    }
    if (!GetObject().ActiveInHierarchy()) return;
    StartRoutine(ReceiveMoney(count, position));
}

// The position is taken by value because the routine outlives the caller's reference.
engine::Routine Queue::ReceiveMoney(int count, glm::vec3 position) {
    for (int i = 0; i < count; ++i) {
        // Looked up on each pass, since the stack may be destroyed during a wait.
        MultiColumnResourceStack* stack = _moneyStack.Get();
        if (!stack) co_return;
        if (ResourceObject* money = MoneyObjectPool::Get(1, position)) stack->ReceiveObject(money);
        co_await engine::WaitSeconds{_moneyDropInterval};
    }
}

}  // namespace barkeep
