#pragma once
// The quest kinds that teach buying stat upgrades. Both count the upgrades of one stat announced
// on StatUpgradeEventsChannel (the group named by `_upgradeGroup`, the upgrade `_upgradeId`) and
// are complete once the upgrade stands at `_maxUpgradeIndex` or beyond (0 = level 1; 0 or less
// leaves the level out) or the count reaches `_maxCount`. An upgrade already at that level when
// the quest begins makes it claimable at once.
//
// Quest_UpgradePlayer also guides the player through the upgrade menu: while the menu's panel is
// open it points the UI pointer at the upgrade button of the menu item selling that upgrade, and
// when the panel closes it points at the quest's own target again.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/attention/AttentionPointerSettings.h"
#include "game/framework/quests/SavedCounterQuestBase.h"
#include "game/framework/upgrades/StatUpgradeEventsChannel.h"

namespace engine::ui {
class RectTransform;
}

namespace barkeep {

class BaseStatUpgradeData;
class IStatUpgradeAgent;
class StatUpgradeGroup;

class Quest_UpgradeStat : public SavedCounterQuestBase {
public:
    ~Quest_UpgradeStat() override { Unsubscribe(); }
    bool IsCompleted() const override;
    void Activate() override;
    void Complete() override;
    void Configure(StatUpgradeGroup* group, std::string upgradeId, int maxUpgradeIndex, int maxCount = 1);
    const std::string& UpgradeId() const { return _upgradeId; }
    // The upgrade counted, or nullptr (no group, or no such id in it).
    BaseStatUpgradeData* Upgrade() const;

protected:
    friend struct UpgradeQuestsFields;
    void Unsubscribe();
    std::string _upgradeId;
    int _maxUpgradeIndex = 0;
    engine::Handle<StatUpgradeGroup> _upgradeGroup;

private:
    void OnUpgradeEvent(const StatUpgradeEventArgs& args);
    engine::EventToken _token;
};

// What the quest needs of one item of the upgrade menu: the upgrade it sells and its button.
class IStatUpgradeMenuItem {
public:
    virtual ~IStatUpgradeMenuItem() = default;
    virtual IStatUpgradeAgent* UpgradeAgent() const = 0;
    virtual engine::ui::RectTransform* UpgradeButtonTransform() const = 0;
};

// Raises PanelOpened and PanelClosed as the object it sits on (the upgrade menu's panel) is shown and
// hidden.
class UpgradePanelEvents : public engine::Component {
public:
    void OnEnable() override { PanelOpened.Raise(); }
    void OnDisable() override { PanelClosed.Raise(); }
    engine::Event<> PanelOpened;
    engine::Event<> PanelClosed;
};

class Quest_UpgradePlayer : public Quest_UpgradeStat {
public:
    ~Quest_UpgradePlayer() override { StopGuiding(); }
    void Activate() override;
    void Complete() override;
    void ConfigureMenu(engine::SceneObject* buttonsParent, UpgradePanelEvents* panelEvents) {
        _buttonsParent = buttonsParent;
        _upgradePanelEvents = panelEvents;
    }
    void SetClickUpgradeSettings(const UI_AttentionPointerSettings& settings) { _clickUpgradeSettings = settings; }

private:
    friend struct UpgradeQuestsFields;
    IStatUpgradeMenuItem* FindItem() const;
    void OnPanelOpened();
    void OnPanelClosed();
    void StopGuiding();

    engine::Handle<engine::SceneObject> _buttonsParent;
    engine::Handle<UpgradePanelEvents> _upgradePanelEvents;
    UI_AttentionPointerSettings _clickUpgradeSettings;
    engine::Handle<IStatUpgradeMenuItem> _statUpgradeItem;  // found at activation
    engine::Handle<UpgradePanelEvents> _listenedPanel;
    engine::EventToken _enabledToken;
    engine::EventToken _disabledToken;
    bool _pointingAtButton = false;
};

}  // namespace barkeep
