#pragma once
// One pad of the upgrade stand: a spot on the floor in front of the stand that sells the next
// level of one stat upgrade. Standing on it fills its ProgressTrigger; each completion buys a
// level when the wallet can pay for it. Its sign shows the upgrade's label, level and next
// price ("MAX" at the highest level); the fill shows only while the level is affordable.
//
// It stands in for the upgrade menu: it reads the upgrade through its agent, as a menu item does.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace barkeep {

class BaseStatUpgradeData;
class IStatUpgradeAgent;
class ProgressTrigger;
class StatUpgradeGroup;

class UpgradeStandPad : public engine::Component {
public:
    void OnEnable() override;
    // The sign's texts are set again once they exist: a text takes its designer text when created,
    // which is after this pad's enable.
    void OnStart() override;
    void OnDisable() override;

    // The upgrade sold here, or nullptr when the group has no such id (logged once).
    BaseStatUpgradeData* Upgrade() const;
    IStatUpgradeAgent* Agent() const { return agent_.get(); }

    // For pads set up in code (tests); content sets these through the registry.
    void Configure(StatUpgradeGroup* group, std::string upgradeId, ProgressTrigger* trigger);

private:
    friend struct UpgradeStandPadFields;
    void Refresh();
    void HandleProgress(float progress);
    void HandleCompleted();

    engine::Handle<StatUpgradeGroup> _upgradeGroup;
    std::string _upgradeId;
    engine::Handle<ProgressTrigger> _progressTrigger;
    engine::Handle<engine::ui::Text> _levelText;
    engine::Handle<engine::ui::Text> _priceText;
    engine::Handle<engine::ui::Image> _fillImage;
    std::string _levelFormat = "{0} Lv {1}/{2}";
    std::string _maxText = "MAX";
    engine::Color _affordableColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _unaffordableColor{0.95f, 0.45f, 0.4f, 1.0f};

    std::shared_ptr<IStatUpgradeAgent> agent_;
    engine::EventToken upgradedToken_, affordabilityToken_, progressToken_, completedToken_;
    engine::Handle<ProgressTrigger> subscribedTrigger_;
    mutable bool reportedMissing_ = false;
};

}  // namespace barkeep
