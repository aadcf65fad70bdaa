#pragma once
// The bar's line of customers (the entrance line, and the line of each toilets complex):
// customers walk on the navigation mesh to their places. A line with a money stack can take
// money from its customers (TryReceiveMoney), one object at a time.

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/bar/queue/ActorQueue.h"
#include "game/bar/queue/QueueCustomer.h"

namespace barkeep {

class MultiColumnResourceStack;

class Queue : public ActorQueueNavmeshBase<QueueCustomer> {
public:
    // Nothing without a money stack; otherwise `count` money objects of value 1 appear at
    // `position` from the money pool and go onto the stack, _moneyDropInterval apart.
    void TryReceiveMoney(int count, const glm::vec3& position);

    bool HasMoneyStack() const { return _hasMoneyStack; }
    MultiColumnResourceStack* MoneyStack() const;
    void SetMoneyStack(MultiColumnResourceStack* stack, float dropInterval = 0.1f);

private:
    friend struct QueueFields;
    engine::Routine ReceiveMoney(int count, glm::vec3 position);

    bool _hasMoneyStack = false;
    engine::Handle<MultiColumnResourceStack> _moneyStack;
    float _moneyDropInterval = 0.1f;
};

}  // namespace barkeep
