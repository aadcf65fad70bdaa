#pragma once
// When created, copies the templates of its collection into the scene, in list order: items that
// are not enabled are skipped, and so are items marked spawn-only-once when the collection was
// already processed by an earlier auto-instantiator this run. Each copy is logged as
// "Instantiated <copy name>" (with the copy as context) and renamed "<template name> [Auto Spawned]".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/boot/ObjectCollectionSO.h"

namespace barkeep {

class AutoInstantiator : public engine::Component {
public:
    void OnCreate() override;

    void SetCollection(engine::Handle<ObjectCollectionSO> collection) { _autoInstantiateObjects = collection; }
    // The collections processed so far this run (emptied only by a reload of the application).
    static const std::vector<engine::Handle<ObjectCollectionSO>>& SpawnedCollections() { return _spawnedCollections; }
    // Forgets them, as a fresh start would: the debug reload of the application calls it.
    static void ForgetSpawnedCollections() { _spawnedCollections.clear(); }

private:
    friend struct AutoInstantiatorFields;
    engine::Handle<ObjectCollectionSO> _autoInstantiateObjects;
    static inline std::vector<engine::Handle<ObjectCollectionSO>> _spawnedCollections;
};

}  // namespace barkeep
