#pragma once
// Creates customers at the spawn point every _spawnInterval seconds while fewer than
// _maxCustomer of them are in the line, and sends each into the line with the exit point.
// The timer keeps running at the cap, so once a place frees up after the interval has passed a
// customer appears at the next frame. The count goes down when a spawned customer finishes in
// the entrance line (its ActionFinished there), not again when it later finishes in a toilets
// line; it never goes below 0.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/serialize/TemplateRef.h"

namespace barkeep {

class Queue;
class QueueCustomer;

class CustomerSpawnerBase : public engine::Component {
public:
    void OnUpdate() override;

    // Creates one customer from the template and sends it into the line; nullptr (logged) when
    // the template does not make a QueueCustomer.
    QueueCustomer* SpawnCustomer();
    void JoinQueue(QueueCustomer* customer);
    void DecreaseCount();
    virtual void SetUpCustomer(QueueCustomer* customer);

    int CurrentCustomerCount() const { return _currentCustomerCount; }
    int TotalSpawnedCustomers() const { return _totalSpawnedCustomers; }
    float SpawnTimer() const { return _spawnTimer; }

    struct Setup {
        Queue* queue = nullptr;
        engine::TemplateRef customerPrefab;
        engine::Transform* spawnPoint = nullptr;
        engine::Transform* exitPoint = nullptr;
        float spawnInterval = 5.0f;
        int maxCustomer = 5;
    };
    void Configure(const Setup& setup);

protected:
    friend struct QueueFields;
    void CustomersSpawning();

    engine::Handle<Queue> _queue;
    engine::TemplateRef _customerPrefab;
    engine::TransformRef _spawnPoint;
    engine::TransformRef _exitPoint;
    float _spawnInterval = 5.0f;
    float _spawnTimer = 0.0f;
    int _maxCustomer = 5;
    int _currentCustomerCount = 0;
    int _totalSpawnedCustomers = 0;
};

class BarCustomerSpawner : public CustomerSpawnerBase {};

}  // namespace barkeep
