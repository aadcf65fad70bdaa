/*
 * Walks a designer list once per component creation and copies each eligible template into the
 * scene. A static list of processed collections, shared by all instances, lets a later
 * instantiator with the same collection leave out its once-only items.
 */
#include "game/framework/boot/AutoInstantiator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void AutoInstantiator::OnCreate() {
    ObjectCollectionSO* collection = _autoInstantiateObjects.Get();
    if (!collection) {
        VaskelLogger::LogError("AutoInstantiator has no object collection", this);
        return;
    }
    // Looked up before the loop and recorded after it, so a first pass copies once-only items too.
    // On a second pass an item with SpawnOnlyOnce true is skipped, while one with false is copied
    // again.
    const bool spawnedBefore = std::find(_spawnedCollections.begin(), _spawnedCollections.end(),
                                         _autoInstantiateObjects) != _spawnedCollections.end();
    for (const auto& [enabled, spawnOnlyOnce, prefab] : collection->Items) {
        if (!enabled) continue;
        if (spawnOnlyOnce && spawnedBefore) continue;
        const engine::Template* templ = prefab.Get();
        // A template that is not loaded costs only its own item; the loop goes on with the rest.
        if (!templ || !templ->Root()) {
            VaskelLogger::LogError("AutoInstantiator: the template '" + prefab.Path() + "' is not loaded", this);
            continue;
        }
        engine::SceneObject* copy = engine::Instantiate(*templ);
        if (!copy) continue;
        // Logged before the rename, so the message shows the name the copy came with, without the
        // suffix.
        VaskelLogger::LogMessage("Instantiated " + copy->Name(), copy);
        copy->SetName(templ->Root()->Name() + " [Auto Spawned]");
    }
    if (!spawnedBefore) _spawnedCollections.push_back(_autoInstantiateObjects);
}

struct AutoInstantiatorFields {
    static void Describe(engine::ClassBuilder<AutoInstantiator>& c) {
        c.Field("_autoInstantiateObjects", &AutoInstantiator::_autoInstantiateObjects);
    }
};

namespace {
void DescribeAutoSpawnObject(engine::ClassBuilder<AutoSpawnObject>& c) {
    c.Field("Enabled", &AutoSpawnObject::Enabled, true);
    c.Field("SpawnOnlyOnce", &AutoSpawnObject::SpawnOnlyOnce, false);
    c.Field("Prefab", &AutoSpawnObject::Prefab);
}
void DescribeObjectCollectionSO(engine::ClassBuilder<ObjectCollectionSO>& c) {
    c.Field("Items", &ObjectCollectionSO::Items);
}

// The comma expression runs the registrations in order during static initialization and ends in
// true, which gives the constant its value.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<AutoSpawnObject>("AutoSpawnObject", &DescribeAutoSpawnObject),
     engine::Register<ObjectCollectionSO, engine::Asset>("ObjectCollectionSO", &DescribeObjectCollectionSO),
     engine::Register<AutoInstantiator, engine::Component>("AutoInstantiator", &AutoInstantiatorFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
