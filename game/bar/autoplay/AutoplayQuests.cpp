/*
 * Links the autoplay player to the quest chain and the attention pointer. Each call looks both up
 * afresh, so nothing about a quest is kept between frames. The state held here is one flag shared
 * by the whole process; while it is off, both permission checks let everything through.
 */
#include "game/bar/autoplay/AutoplayQuests.h"

#include "game/framework/attention/AttentionPointer.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/quests/kinds/UpgradeQuests.h"

namespace barkeep {

namespace {
bool gPayOnlyQuestTarget = false;
}  // namespace

void AutoplayQuests::ClaimCompleted() {
    QuestSystem* system = QuestSystem::Instance();
    QuestBase* quest = QuestSystem::CurrentQuest();
    if (system && quest && system->CurrentQuestBegun() && quest->IsCompleted()) quest->Claim();
}

bool AutoplayQuests::PointerTarget(glm::vec3& position) {
    const engine::Transform* target = AttentionPointer::CurrentTarget().Get();
    if (!target) return false;
    position = target->Position();
    return true;
}

bool AutoplayQuests::IsQuestTarget(const engine::SceneObject& zone) {
    const engine::Transform* target = AttentionPointer::CurrentTarget().Get();
    // Compares object identity, so a pointer aimed at a child or parent of the zone does not
    // count.
    return target && &target->Owner() == &zone;
}

bool AutoplayQuests::MayPay(const engine::SceneObject& zone) { return !gPayOnlyQuestTarget || IsQuestTarget(zone); }

std::string AutoplayQuests::QuestUpgradeId() {
    const QuestSystem* system = QuestSystem::Instance();
    const auto* quest = dynamic_cast<const Quest_UpgradeStat*>(QuestSystem::CurrentQuest());
    // The cast gives null both for no quest and for a quest of another kind.
    if (!system || !quest || !system->CurrentQuestBegun() || quest->IsCompleted()) return {};
    return quest->UpgradeId();
}

bool AutoplayQuests::MayUpgrade(const std::string& upgradeId) {
    // An empty id is refused first, since it would equal the empty answer given when no upgrade is
    // asked for.
    return !gPayOnlyQuestTarget || (!upgradeId.empty() && upgradeId == QuestUpgradeId());
}

void AutoplayQuests::SetPayOnlyQuestTarget(bool restricted) { gPayOnlyQuestTarget = restricted; }
bool AutoplayQuests::PayOnlyQuestTarget() { return gPayOnlyQuestTarget; }

}  // namespace barkeep
