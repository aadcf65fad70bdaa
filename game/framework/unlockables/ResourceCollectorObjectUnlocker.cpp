#include "game/framework/unlockables/ResourceCollectorObjectUnlocker.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/unlockables/ICollectorProgress.h"
#include "game/framework/unlockables/UnlockableManager.h"

namespace barkeep {

void ResourceCollectorObjectUnlocker::Load() {
    ICollectorProgress* collector = GetComponent<ICollectorProgress>();
    if (!collector) {
        VaskelLogger::LogError("no payment collector on this object", this);
        return;
    }
    if (collector->IsCollected() && !UnlockableManager::IsObjectUnlocked(_unlockableId))
        UnlockableManager::UnlockObject(_unlockableId);
    _completedToken = collector->CollectCompletedEvent().Subscribe(this, &ResourceCollectorObjectUnlocker::UnlockObject);
}

void ResourceCollectorObjectUnlocker::OnDestroy() {
    if (_completedToken)
        if (ICollectorProgress* collector = GetComponent<ICollectorProgress>())
            collector->CollectCompletedEvent().Unsubscribe(_completedToken);
    _completedToken = {};
}

void ResourceCollectorObjectUnlocker::UnlockObject() { UnlockableManager::UnlockObject(_unlockableId); }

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
