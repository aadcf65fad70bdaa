/*
 * Empties the tray when a job ends with something still on it: dirty glasses go to a dishwasher,
 * anything else to a trash bin. Both states choose a target on entering, walk there with
 * interaction enabled on arrival, and then watch the tray until it is clear.
 */
#include "engine/core/Log.h"
#include "game/bar/assistants/AssistantTarget.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/assistants/MainAssistant_Behaviour.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/bar/manager/BarManager.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"

namespace barkeep {

void MainAssistant_GoToDishwasher::Enter() {
    BarManager* manager = Manager();
    DishWasher* dishwasher = manager ? manager->GetRandomDishwasher() : nullptr;
    _dishWasher = dishwasher;
    if (!dishwasher) {
        engine::Log::Error("Min 1 dish washer must be in scene!!!", MainBehaviour());
        return;
    }
    GoTo(dishwasher->TriggerPoint());
}

void MainAssistant_GoToDishwasher::Update() {
    if (!_dishWasher) return;  // none in the scene: logged on entering; the glasses stay held
    if (!UsableTarget(_dishWasher)) {
        // Switched off on the way: look for another one.
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    // Looks at dirty glasses only. Clean or filled ones still on the tray are sent on to the trash
    // bin by the shared check.
    if (!Carrier().HasResource(nullptr, ResourceState::Dirty)) CheckToGoNewJobOrThrowUnusedResources(0.5f);
}

void MainAssistant_GoToTrashBin::Enter() {
    BarManager* manager = Manager();
    TrashBin* bin = manager ? manager->GetRandomTrashBin() : nullptr;
    _trashBin = bin;
    if (!bin) {
        engine::Log::Error("Min 1 trash bin must be in scene!!!", MainBehaviour());
        return;
    }
    GoTo(bin->TriggerPoint());
}

void MainAssistant_GoToTrashBin::Update() {
    if (!_trashBin) return;
    if (!UsableTarget(_trashBin)) {
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    // Here the whole tray must be empty, so nothing is left to sort and the search for a job can
    // follow directly.
    if (!Carrier().HasResource()) TransitionTo<MainAssistant_FindJobState>(0.5f);
}

}  // namespace barkeep
