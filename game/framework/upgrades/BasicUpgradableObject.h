#pragma once
// The upgradable object of the game: a stage is a payment zone (`CollectorObject`, may be
// empty) and the objects shown while it is current (`ObjectsToActivate`).
//
// Applying a stage: when it has a zone with an IValueCollector on that very object, a current
// stage whose zone is already paid upgrades the object at once; otherwise the zone's completion
// upgrades the object while the stage is current, and the zone is shown only then. Every object
// of ObjectsToActivate is active only while its stage is current.
//
// StageBought is raised (class-wide, for the run's tally) when a zone completes during play.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/upgrades/UpgradableObject.h"

namespace barkeep {

struct UpgradableObjectIndexData {
    engine::Handle<engine::SceneObject> CollectorObject;
    std::vector<engine::Handle<engine::SceneObject>> ObjectsToActivate;
};

class BasicUpgradableObject : public UpgradableObject<UpgradableObjectIndexData> {
public:
    // The object's upgradable id and the stage index reached.
    static engine::Event<const std::string&, int>& StageBought();

    void OnDestroy() override;

protected:
    void HandleUpgradeIndex(UpgradableObjectIndexData& stage, bool isCurrentUpgrade, bool& causedUpgrade) override;

private:
    void HandleStageCollected();
};

}  // namespace barkeep
