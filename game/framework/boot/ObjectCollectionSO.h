#pragma once
// A designer list of object templates that an AutoInstantiator creates when the scene loads.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/serialize/TemplateRef.h"

namespace barkeep {

// Taken apart in this order: auto [enabled, spawnOnlyOnce, prefab] = item;
struct AutoSpawnObject {
    bool Enabled = true;
    bool SpawnOnlyOnce = false;
    engine::TemplateRef Prefab;
};

class ObjectCollectionSO : public engine::Asset {
public:
    std::vector<AutoSpawnObject> Items;
};

}  // namespace barkeep
