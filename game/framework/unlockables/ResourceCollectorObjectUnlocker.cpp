/*
 * Turns a completed payment into an unlock request for one id. Load handles a collector that is
 * already full and then subscribes for completions still to come. Both paths end in
 * UnlockableManager::UnlockObject, but only the event path also raises Bought.
 */
#include "game/framework/unlockables/ResourceCollectorObjectUnlocker.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/collecting/IValueCollector.h"
#include "game/framework/unlockables/UnlockableManager.h"

namespace barkeep {

void ResourceCollectorObjectUnlocker::Load() {
    IValueCollector* collector = GetComponent<IValueCollector>();
    if (!collector) {
        VaskelLogger::LogError("no payment collector on this object", this);
        return;
    }
    // Covers a paid zone whose id is not open yet, for example when the unlock itself was not
    // saved. An id that is already open is left alone.
    if (collector->IsCollected() && !UnlockableManager::IsObjectUnlocked(_unlockableId))
        UnlockableManager::UnlockObject(_unlockableId);
    _completedToken = collector->OnCollectCompleted().Subscribe(this, &ResourceCollectorObjectUnlocker::UnlockObject);
}

void ResourceCollectorObjectUnlocker::OnDestroy() {
    // The token is set only once Load has found a collector, so without one no lookup is made
    // here.
    if (_completedToken)
        if (IValueCollector* collector = GetComponent<IValueCollector>())
            collector->OnCollectCompleted().Unsubscribe(_completedToken);
    _completedToken = {};
}

// The function-local static gives all unlockers one shared event, created on first use.
engine::Event<const std::string&>& ResourceCollectorObjectUnlocker::Bought() {
    static engine::Event<const std::string&> event;
    return event;
}

// The unlock comes first, so listeners of Bought run after the request for this id was made.
void ResourceCollectorObjectUnlocker::UnlockObject() {
    UnlockableManager::UnlockObject(_unlockableId);
    Bought().Raise(_unlockableId);
}

struct ResourceCollectorObjectUnlockerFields {
    static void Describe(engine::ClassBuilder<ResourceCollectorObjectUnlocker>& c) {
        c.Field("_unlockableId", &ResourceCollectorObjectUnlocker::_unlockableId);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceCollectorObjectUnlocker, engine::Component>(
         "ResourceCollectorObjectUnlocker", &ResourceCollectorObjectUnlockerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
