#pragma once
// Shows as many assistants as are hired: for a hired count n, the first n children of
// _workersParent (child order) are active and the others inactive. Applied when enabled and at
// every change of the count while enabled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TransformRef.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

class WorkersSpawner : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    IntReference& HiredWorkersCount() { return _hiredWorkersCount; }
    void SetWorkersParent(engine::Transform* parent) { _workersParent = parent; }

private:
    friend struct WorkersSpawnerFields;
    void Apply(int count);

    engine::TransformRef _workersParent;
    IntReference _hiredWorkersCount;
    engine::EventToken _countToken;
};

}  // namespace barkeep
