#pragma once
// A scene object that changes through a sequence of stages, each bought through a payment zone.
// The stage index is saved under `_upgradableId` in the default save database.
//
// Load (order 20, after the zones restored their progress at 10) reads the index and applies
// the stages: each stage is told whether it is the current one, in order, until one reports that
// it caused an upgrade (its zone was already paid), so zones paid in an earlier run chain up.
// Upgrade() raises the index (past the last stage no stage is current), saves it, applies the
// stages, raises Upgraded and plays `_playableEffectId` at `_playableEffectPoint`.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformRef.h"
#include "game/framework/boot/ILoadable.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

template <class TStage>
class UpgradableObject : public engine::Component, public ILoadable {
public:
    int LoadOrder() const override { return UPGRADABLE_OBJECT; }
    void Load() override {
        int saved = 0;
        if (!SaveManager::TryDownload(_upgradableId, saved)) saved = 0;
        if (saved < 0) {
            VaskelLogger::LogWarning("the saved stage of " + _upgradableId + " is negative; 0 is used", this);
            saved = 0;
        }
        _currentUpgradeIndex = saved;
        ApplyStages();
    }

    void Upgrade() {
        ++_currentUpgradeIndex;
        SaveManager::Upload(_upgradableId, _currentUpgradeIndex);
        ApplyStages();
        _upgraded.Raise();
        if (!_playableEffectId.empty()) {
            const engine::Transform* point = _playableEffectPoint.Get();
            PlayableManager::PlayAtPosition(_playableEffectId, point ? point->Position() : GetTransform().Position());
        }
    }

    int CurrentUpgradeIndex() const { return _currentUpgradeIndex; }
    const std::string& UpgradableId() const { return _upgradableId; }
    engine::Event<>& Upgraded() { return _upgraded; }
    std::vector<TStage>& Stages() { return _upgrades; }

    // For objects set up in code (tests); content sets these through the registry.
    void Configure(std::string upgradableId, std::vector<TStage> stages) {
        _upgradableId = std::move(upgradableId);
        _upgrades = std::move(stages);
    }

protected:
    // Shows or hides one stage; reports through `causedUpgrade` that it upgraded the object.
    virtual void HandleUpgradeIndex(TStage& stage, bool isCurrentUpgrade, bool& causedUpgrade) = 0;

    void ApplyStages() {
        for (size_t i = 0; i < _upgrades.size(); ++i) {
            bool causedUpgrade = false;
            HandleUpgradeIndex(_upgrades[i], static_cast<int>(i) == _currentUpgradeIndex, causedUpgrade);
            if (causedUpgrade) return;
        }
    }

    template <class C>
    friend struct UpgradableObjectFields;
    std::string _upgradableId;
    std::string _playableEffectId;
    engine::TransformRef _playableEffectPoint;
    std::vector<TStage> _upgrades;
    int _currentUpgradeIndex = 0;
    engine::Event<> _upgraded;
};

}  // namespace barkeep
