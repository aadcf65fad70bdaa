/*
 * Sells levels of one stat upgrade through a floor trigger and keeps the sign in step with what
 * the wallet can pay. Enabling the pad looks up the upgrade, takes its agent and subscribes to
 * both agent and trigger. Trigger progress drives the fill and completion buys through the agent,
 * while the agent's own events redraw the sign. Disabling undoes the subscriptions and drops the
 * agent, so agent_ is null while the pad is disabled or has no upgrade, and the handlers test for
 * that.
 */
#include "game/bar/upgrades/UpgradeStandPad.h"

#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/formatting/TextFormat.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/triggers/ProgressTrigger.h"
#include "game/framework/upgrades/StatUpgradeGroup.h"

namespace barkeep {

void UpgradeStandPad::Configure(StatUpgradeGroup* group, std::string upgradeId, ProgressTrigger* trigger) {
    _upgradeGroup = group;
    _upgradeId = std::move(upgradeId);
    _progressTrigger = trigger;
}

BaseStatUpgradeData* UpgradeStandPad::Upgrade() const {
    const StatUpgradeGroup* group = _upgradeGroup.Get();
    BaseStatUpgradeData* upgrade = group ? group->GetUpgradeById(_upgradeId) : nullptr;
    // A missing group and an unknown id end the same way. The flag is mutable so that this const
    // lookup can log once per pad instead of on every call.
    if (!upgrade && !reportedMissing_) {
        reportedMissing_ = true;
        VaskelLogger::LogError("UpgradeStandPad: no upgrade " + _upgradeId + " in its group; the pad sells nothing",
                               this);
    }
    return upgrade;
}

void UpgradeStandPad::OnEnable() {
    if (BaseStatUpgradeData* upgrade = Upgrade()) {
        // The shared pointer keeps the agent alive until OnDisable has unsubscribed from it.
        agent_ = upgrade->GetUpgradeAgent();
        upgradedToken_ = agent_->Upgraded().Subscribe(*this, [this] { Refresh(); });
        // The flag passed by the event is ignored because Refresh asks the agent itself.
        affordabilityToken_ = agent_->AffordabilityChanged().Subscribe(*this, [this](bool) { Refresh(); });
    }
    if (ProgressTrigger* trigger = _progressTrigger.Get()) {
        // Remembered apart from _progressTrigger, so OnDisable unsubscribes from the trigger
        // actually used even if Configure has set another since.
        subscribedTrigger_ = trigger;
        progressToken_ = trigger->ProgressChanged().Subscribe(this, &UpgradeStandPad::HandleProgress);
        completedToken_ = trigger->ProgressCompleted().Subscribe(this, &UpgradeStandPad::HandleCompleted);
    }
    Refresh();
    HandleProgress(0.0f);
}

void UpgradeStandPad::OnStart() {
    Refresh();
    HandleProgress(0.0f);
}

void UpgradeStandPad::OnDisable() {
    // The agent's events are reached through agent_, so unsubscribing has to come before the
    // reset.
    if (agent_) {
        agent_->Upgraded().Unsubscribe(upgradedToken_);
        agent_->AffordabilityChanged().Unsubscribe(affordabilityToken_);
    }
    agent_.reset();
    if (ProgressTrigger* trigger = subscribedTrigger_.Get()) {
        trigger->ProgressChanged().Unsubscribe(progressToken_);
        trigger->ProgressCompleted().Unsubscribe(completedToken_);
    }
    subscribedTrigger_ = nullptr;
    upgradedToken_ = affordabilityToken_ = progressToken_ = completedToken_ = {};
}

void UpgradeStandPad::HandleCompleted() {
    // Affordability is checked at the moment of completion, since the money may have changed while
    // the trigger was filling.
    if (agent_ && agent_->CanAffordUpgrade()) agent_->Upgrade();
}

void UpgradeStandPad::HandleProgress(float progress) {
    if (engine::ui::Image* fill = _fillImage.Get())
        fill->SetFillAmount(agent_ && agent_->CanAffordUpgrade() ? progress : 0.0f);
}

void UpgradeStandPad::Refresh() {
    if (!agent_) return;
    // With the default format, label "Speed", level 2 and maximum 5 give "Speed Lv 2/5".
    if (engine::ui::Text* level = _levelText.Get())
        level->SetText(TextFormat::Format(_levelFormat, agent_->UpgradeLabel(), agent_->CurrentUpgradeLevel(), agent_->MaxUpgradeLevel()));
    if (engine::ui::Text* price = _priceText.Get()) {
        const std::optional<Price> next = agent_->NextUpgradePrice();
        price->SetText(next ? std::to_string(next->Amount()) : _maxText);
        // The condition groups as (!next || affordable), so the highest level, which has no next
        // price, takes the affordable colour.
        price->SetColor(!next || agent_->CanAffordUpgrade() ? _affordableColor : _unaffordableColor);
    }
    // Empties the fill as soon as the money falls short, without waiting for the trigger's next
    // progress event.
    if (!agent_->CanAffordUpgrade()) HandleProgress(0.0f);
}

struct UpgradeStandPadFields {
    static void Describe(engine::ClassBuilder<UpgradeStandPad>& c) {
        c.Field("_upgradeGroup", &UpgradeStandPad::_upgradeGroup);
        c.Field("_upgradeId", &UpgradeStandPad::_upgradeId);
        c.Field("_progressTrigger", &UpgradeStandPad::_progressTrigger);
        c.Field("_levelText", &UpgradeStandPad::_levelText);
        c.Field("_priceText", &UpgradeStandPad::_priceText);
        c.Field("_fillImage", &UpgradeStandPad::_fillImage);
        c.Field("_levelFormat", &UpgradeStandPad::_levelFormat, std::string("{0} Lv {1}/{2}"));
        c.Field("_maxText", &UpgradeStandPad::_maxText, std::string("MAX"));
        c.Field("_affordableColor", &UpgradeStandPad::_affordableColor);
        c.Field("_unaffordableColor", &UpgradeStandPad::_unaffordableColor);
    }
};

namespace {
// The comma expression runs the registration and then yields true to initialize the constant.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UpgradeStandPad, engine::Component>("UpgradeStandPad", &UpgradeStandPadFields::Describe), true);
}  // namespace

}  // namespace barkeep
