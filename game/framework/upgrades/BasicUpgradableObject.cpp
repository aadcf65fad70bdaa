/*
 * Shows a stage's payment zone and objects while that stage is current and upgrades the object
 * once the zone is paid. HandleUpgradeIndex either upgrades at once and says so through
 * causedUpgrade, or listens for the zone's completion, which reaches Upgrade through
 * HandleStageCollected. OnDestroy takes those listeners off again.
 */
#include "game/framework/upgrades/BasicUpgradableObject.h"

#include "game/framework/collecting/IValueCollector.h"

namespace barkeep {

engine::Event<const std::string&, int>& BasicUpgradableObject::StageBought() {
    // Made on the first call and shared by all objects of the class.
    static engine::Event<const std::string&, int> event;
    return event;
}

void BasicUpgradableObject::HandleUpgradeIndex(UpgradableObjectIndexData& stage, bool isCurrentUpgrade,
                                               bool& causedUpgrade) {
    causedUpgrade = false;
    if (engine::SceneObject* zone = stage.CollectorObject.Get()) {
        if (IValueCollector* collector = zone->GetComponent<IValueCollector>()) {
            // A zone paid earlier does not raise StageBought, and the return comes before anything
            // of this stage is shown.
            if (isCurrentUpgrade && collector->IsCollected()) {
                Upgrade();
                causedUpgrade = true;
                return;
            }
            // Unsubscribed first, so a stage applied twice is not subscribed twice.
            collector->OnCollectCompleted().Unsubscribe(this, &BasicUpgradableObject::HandleStageCollected);
            if (isCurrentUpgrade)
                collector->OnCollectCompleted().Subscribe(this, &BasicUpgradableObject::HandleStageCollected);
        } else {
            VaskelLogger::LogError("the stage zone " + zone->Name() + " of " + _upgradableId + " has no collector", this);
        }
        zone->SetActive(isCurrentUpgrade);
    }
    for (const engine::Handle<engine::SceneObject>& handle : stage.ObjectsToActivate)
        if (engine::SceneObject* object = handle.Get()) object->SetActive(isCurrentUpgrade);
}

void BasicUpgradableObject::HandleStageCollected() {
    Upgrade();
    // Raised after Upgrade, so listeners get the index as the upgrade left it.
    StageBought().Raise(_upgradableId, _currentUpgradeIndex);
}

void BasicUpgradableObject::OnDestroy() {
    for (UpgradableObjectIndexData& stage : _upgrades) {
        // A stage without a zone or collector has no listener to remove.
        engine::SceneObject* zone = stage.CollectorObject.Get();
        if (IValueCollector* collector = zone ? zone->GetComponent<IValueCollector>() : nullptr)
            collector->OnCollectCompleted().Unsubscribe(this, &BasicUpgradableObject::HandleStageCollected);
    }
}

}  // namespace barkeep
