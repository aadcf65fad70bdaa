/*
 * Counts announced upgrades of one stat for a quest and, in the menu variant, moves the attention
 * pointer to the matching upgrade button while the panel is open. Activation subscribes to the
 * shared upgrade channel; the handler drops foreign events and passes the rest to the base class's
 * saved counter. Completion is worked out on demand from the live upgrade level or that counter.
 * The menu variant runs the counting activation first and then listens to the panel, and its stop
 * routine undoes both the listening and the pointing.
 */
#include "game/framework/quests/kinds/UpgradeQuests.h"

#include <vector>

#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/attention/AttentionPointer.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/upgrades/BaseStatUpgradeData.h"
#include "game/framework/upgrades/IStatUpgradeAgent.h"
#include "game/framework/upgrades/StatUpgradeGroup.h"

namespace barkeep {

void Quest_UpgradeStat::Configure(StatUpgradeGroup* group, std::string upgradeId, int maxUpgradeIndex, int maxCount) {
    _upgradeGroup = group;
    _upgradeId = std::move(upgradeId);
    _maxUpgradeIndex = maxUpgradeIndex;
    _maxCount = maxCount;
}

// Resolved anew on each call; callers must test for null.
BaseStatUpgradeData* Quest_UpgradeStat::Upgrade() const {
    const StatUpgradeGroup* group = _upgradeGroup.Get();
    return group ? group->GetUpgradeById(_upgradeId) : nullptr;
}

bool Quest_UpgradeStat::IsCompleted() const {
    // With a limit of 3, an upgrade at index 3 completes the quest even at a count of 0; at index
    // 2 the counter decides.
    if (const BaseStatUpgradeData* upgrade = Upgrade();
        upgrade && _maxUpgradeIndex > 0 && upgrade->CurrentUpgradeIndex() >= _maxUpgradeIndex)
        return true;
    return SavedCounterQuestBase::IsCompleted();
}

void Quest_UpgradeStat::Activate() {
    // The counter listens before the base activation, as the pointer and camera may already
    // lead the player to the upgrade.
    Unsubscribe();
    // Without an upgrade no subscription is made, but the base activation below still runs, so the
    // quest starts all the same.
    if (!Upgrade())
        VaskelLogger::LogError("the quest \"" + QuestText + "\" names no upgrade \"" + _upgradeId +
                               "\" in its upgrade group; it cannot count");
    else _token = StatUpgradeEventsChannel::UpgradeEvent().Subscribe(this, &Quest_UpgradeStat::OnUpgradeEvent);
    SavedCounterQuestBase::Activate();
}

void Quest_UpgradeStat::OnUpgradeEvent(const StatUpgradeEventArgs& args) {
    const StatUpgradeGroup* group = _upgradeGroup.Get();
    // The channel carries events of other groups too, so the group key and the upgrade id must
    // both match.
    if (!group || args.UpgradeGroup != group->SaveSystemKey() || args.UpgradeId != _upgradeId) return;
    IncrementCounter();
}

void Quest_UpgradeStat::Complete() {
    // Unsubscribing first keeps an upgrade announced during the base completion from being
    // counted.
    Unsubscribe();
    SavedCounterQuestBase::Complete();
}

void Quest_UpgradeStat::Unsubscribe() {
    if (_token) StatUpgradeEventsChannel::UpgradeEvent().Unsubscribe(_token);
    // The emptied token makes a repeated call harmless; activation, completion and destruction all
    // come through here.
    _token = {};
}

IStatUpgradeMenuItem* Quest_UpgradePlayer::FindItem() const {
    const engine::SceneObject* parent = _buttonsParent.Get();
    if (!parent) return nullptr;
    std::vector<engine::Component*> components;
    parent->GetComponentsInChildren(components);
    for (engine::Component* component : components) {
        // The item interface does not derive from Component, so this cross-cast picks out the
        // components that implement both.
        auto* item = dynamic_cast<IStatUpgradeMenuItem*>(component);
        if (item && item->UpgradeAgent() && item->UpgradeAgent()->Id() == _upgradeId) return item;
    }
    return nullptr;
}

void Quest_UpgradePlayer::Activate() {
    Quest_UpgradeStat::Activate();
    // Drops listeners left by an earlier activation, so that a second one does not subscribe
    // twice.
    StopGuiding();
    if (IsCompleted()) return;  // claimable at once: nothing to guide to
    _statUpgradeItem = FindItem();
    if (!_statUpgradeItem)
        VaskelLogger::LogWarning("the quest \"" + QuestText + "\" finds no upgrade menu item for \"" + _upgradeId +
                                 "\"; the menu gets no pointer");
    UpgradePanelEvents* panel = _upgradePanelEvents.Get();
    if (!panel) return;
    // Remembered apart from the configured panel, so StopGuiding unsubscribes from the right one
    // even after ConfigureMenu names another.
    _listenedPanel = panel;
    _enabledToken = panel->PanelOpened.Subscribe([this] { OnPanelOpened(); });
    _disabledToken = panel->PanelClosed.Subscribe([this] { OnPanelClosed(); });
    // A panel that is already open has raised its event before this subscription, so the handler
    // is run by hand.
    if (panel->IsActiveAndEnabled()) OnPanelOpened();
}

void Quest_UpgradePlayer::OnPanelOpened() {
    IStatUpgradeMenuItem* item = _statUpgradeItem.Get();
    if (!item) item = FindItem();  // the menu may build its items after the quest began
    _statUpgradeItem = item;
    engine::ui::RectTransform* button = item ? item->UpgradeButtonTransform() : nullptr;
    if (!button) return;
    // Works on a copy, so the configured settings keep their own target.
    UI_AttentionPointerSettings settings = _clickUpgradeSettings;
    settings.TargetTransform = button;
    UI_AttentionPointer::SetTarget(settings);
    _pointingAtButton = true;
}

void Quest_UpgradePlayer::OnPanelClosed() {
    // The flag limits clearing to a target this quest has set.
    if (_pointingAtButton) UI_AttentionPointer::ClearTarget();
    _pointingAtButton = false;
    SetPointer();
}

void Quest_UpgradePlayer::Complete() {
    StopGuiding();
    Quest_UpgradeStat::Complete();
}

void Quest_UpgradePlayer::StopGuiding() {
    if (_pointingAtButton) UI_AttentionPointer::ClearTarget();
    _pointingAtButton = false;
    if (UpgradePanelEvents* panel = _listenedPanel.Get()) {
        if (_enabledToken) panel->PanelOpened.Unsubscribe(_enabledToken);
        if (_disabledToken) panel->PanelClosed.Unsubscribe(_disabledToken);
    }
    // Reset even when the panel no longer resolves, so no stale token survives.
    _listenedPanel = {};
    _enabledToken = {};
    _disabledToken = {};
}

// Befriended by both quest classes, which lets it bind their non-public fields.
struct UpgradeQuestsFields {
    static void Stat(engine::ClassBuilder<Quest_UpgradeStat>& c) {
        c.Field("_upgradeId", &Quest_UpgradeStat::_upgradeId);
        c.Field("_maxUpgradeIndex", &Quest_UpgradeStat::_maxUpgradeIndex, 0);
        c.Field("_upgradeGroup", &Quest_UpgradeStat::_upgradeGroup);
    }
    static void Player(engine::ClassBuilder<Quest_UpgradePlayer>& c) {
        c.Field("_buttonsParent", &Quest_UpgradePlayer::_buttonsParent);
        c.Field("_upgradePanelEvents", &Quest_UpgradePlayer::_upgradePanelEvents);
        c.Field("_clickUpgradeSettings", &Quest_UpgradePlayer::_clickUpgradeSettings);
    }
};

namespace {
// The comma expression runs the registrations while this constant is initialized; its value
// carries no information.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Quest_UpgradeStat, SavedCounterQuestBase>("Quest_UpgradeStat", &UpgradeQuestsFields::Stat),
     engine::Register<Quest_UpgradePlayer, Quest_UpgradeStat>("Quest_UpgradePlayer", &UpgradeQuestsFields::Player),
     engine::Register<UpgradePanelEvents, engine::Component>("UpgradePanelEvents",
                                                             [](engine::ClassBuilder<UpgradePanelEvents>&) {}),
     true);
}  // namespace

}  // namespace barkeep
