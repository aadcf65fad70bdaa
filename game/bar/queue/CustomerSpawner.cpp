/*
 * Adds up frame time and, when the interval has passed and a place is free, builds a customer from
 * the template. The new customer is given its exit point, put into the line and counted. The count
 * comes back down through the customer's own ActionFinished event, so the spawner does not poll
 * the line. The line and both points are looked up again when they are needed.
 */
#include "game/bar/queue/CustomerSpawner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/serialize/Instantiate.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/queue/QueueCustomer.h"

namespace barkeep {

void CustomerSpawnerBase::Configure(const Setup& s) {
    _queue = s.queue;
    _customerPrefab = s.customerPrefab;
    _spawnPoint = s.spawnPoint;
    _exitPoint = s.exitPoint;
    _spawnInterval = s.spawnInterval;
    _maxCustomer = s.maxCustomer;
}

void CustomerSpawnerBase::OnUpdate() { CustomersSpawning(); }

void CustomerSpawnerBase::CustomersSpawning() {
    _spawnTimer += engine::Time::DeltaTime();
    // With an interval of 5 and frames of 0.02 s, a timer at 4.99 becomes 5.01 and passes,
    // provided the count is below the limit.
    if (_currentCustomerCount >= _maxCustomer || _spawnTimer < _spawnInterval) return;
    SpawnCustomer();
    // Reset even when spawning returned nullptr, so a missing template is logged once per interval
    // and not on each frame. The excess over the interval is dropped, not carried over.
    _spawnTimer = 0.0f;
}

QueueCustomer* CustomerSpawnerBase::SpawnCustomer() {
    if (!_customerPrefab) {
        engine::Log::Error("CustomerSpawner: no customer template is set", this);
        return nullptr;
    }
    engine::Transform* spawnPoint = _spawnPoint.Get();
    // Without a spawn point the customer appears at the spawner's own position; the rotation is
    // identity in both cases.
    const glm::vec3 position = spawnPoint ? spawnPoint->Position() : GetTransform().Position();
    engine::SceneObject* object =
        engine::Instantiate(_customerPrefab, nullptr, {position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
    if (!object) return nullptr;
    QueueCustomer* customer = object->GetComponent<QueueCustomer>();
    if (!customer) {
        engine::Log::Error("CustomerSpawner: the customer template has no QueueCustomer", this);
        // The object already exists in the world here, so it has to be removed before giving up on
        // it.
        GetWorld().Destroy(*object);
        return nullptr;
    }
    // Counted out once, when it leaves the entrance line: finishing in a toilets line later does
    // not free a second place (the entrance line would otherwise grow with every toilet visit).
    engine::Handle<QueueCustomer> spawned(customer);
    customer->ActionFinished.Subscribe(*this, [this, spawned] {
        const QueueCustomer* c = spawned.Get();
        const CustomerBase* behaviour = c ? c->Customer() : nullptr;
        if (behaviour && behaviour->TaskType() == CustomerBase::CustomerQueueTypes::Toilet) return;
        DecreaseCount();
    });
    // The exit is set before joining, because a customer told to leave without one is destroyed
    // where it stands.
    SetUpCustomer(customer);
    JoinQueue(customer);
    ++_currentCustomerCount;
    ++_totalSpawnedCustomers;
    return customer;
}

void CustomerSpawnerBase::SetUpCustomer(QueueCustomer* customer) { customer->SetUpCustomer(_exitPoint.Get()); }

void CustomerSpawnerBase::JoinQueue(QueueCustomer* customer) {
    Queue* queue = _queue.Get();
    if (!queue) {
        engine::Log::Error("CustomerSpawner: no line to send the customer to", this);
        return;
    }
    queue->Join(customer);
    // EjectFromQueue finds the line to leave through this link.
    customer->SetActiveQueue(queue);
}

void CustomerSpawnerBase::DecreaseCount() {
    if (_currentCustomerCount > 0) --_currentCustomerCount;
}

}  // namespace barkeep
