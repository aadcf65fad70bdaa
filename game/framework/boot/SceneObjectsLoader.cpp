/*
 * Collects the world's ILoadable components, pairs each with its order, sorts the pairs and then
 * loads them one by one. The list is fixed before the first Load(), so loadables created during
 * the pass are not visited by it.
 */
#include "game/framework/boot/SceneObjectsLoader.h"

#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/boot/ILoadable.h"

namespace barkeep {

void SceneObjectsLoader::OnCreate() {
    std::vector<ILoadable*> found;
    GetWorld().FindAll(found);
    // Held as handles: a Load() may destroy other objects at once.
    struct Entry {
        engine::Handle<engine::Component> component;
        int order;
    };
    std::vector<Entry> loadables;
    loadables.reserve(found.size());
    for (ILoadable* loadable : found)
        loadables.push_back({dynamic_cast<engine::Component*>(loadable), loadable->LoadOrder()});
    // Orders 20, 0 and 5 run as 0, 5, 20.
    std::stable_sort(loadables.begin(), loadables.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // Each handle is resolved again right before its call, so an object destroyed by an earlier
    // Load() gives null and is skipped.
    for (const Entry& entry : loadables)
        if (auto* loadable = dynamic_cast<ILoadable*>(entry.component.Get())) loadable->Load();
}

BARKEEP_REGISTER_KIND(ILoadable);

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<SceneObjectsLoader, engine::Component>("SceneObjectsLoader"), true);
}  // namespace

}  // namespace barkeep
