/*
 * Two jobs an assistant does at tables: bringing drinks and clearing used glasses. The first state
 * of each job asks the manager for a table, reserves it by naming this carrier on it and passes it
 * on as Table to the next state. The later states walk to a machine or table and check once per
 * update whether the work there is finished. When a job ends or fails, the reservation is cleared
 * and CheckToGoNewJobOrThrowUnusedResources picks what follows. No glass is moved here; these
 * states steer the walk and watch the counts.
 */
#include "game/bar/assistants/AssistantTarget.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"

namespace barkeep {

namespace {
// Works on the handle itself, so a state can release its table even after UsableTarget has
// returned null for it; a table that is gone is skipped.
void ClearDrinksReservation(const engine::Handle<TableBase>& table) {
    if (TableBase* t = table.Get()) t->SetTargetedAssistantForDrinks(nullptr);
}
void ClearCleanUpReservation(const engine::Handle<TableBase>& table) {
    if (TableBase* t = table.Get()) t->SetTargetedAssistantForCleanUp(nullptr);
}
// The machine can still hand out a drink: one is ready, being made, or waiting to be made.
bool CanStillGive(const ResourceConverter& machine) {
    // The receiver may be null; such a machine then counts as having nothing waiting to be made.
    const ResourceReceiver* input = machine.Receiver();
    return machine.HasResourceToGive() || machine.IsConverting() || (input && input->HasResource());
}
}  // namespace

// --- bringing drinks ----------------------------------------------------------------------------

void MainAssistant_BringResourceToTable::Enter() {
    BarManager* manager = Manager();
    TableBase* table = manager ? manager->GetAvailableTable_ForAssistant_ToBringDrinks() : nullptr;
    // With every score 0 the manager still names a table: a reserved or satisfied one is no job.
    if (table && table->GetNeedabilityScoreForDrinks() <= 0.0f) table = nullptr;
    _selectedTable = table;
    if (!table) {
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    // Reserve before switching: the next state's Enter may clear the reservation at once, and
    // setting it afterwards would leave the table marked with nobody coming.
    table->SetTargetedAssistantForDrinks(&Carrier());
    engine::Handle<TableBase> target(table);
    ParentStateMachine()->EnterStateWith<MainAssistant_PickFilledResourcesFor_BringResourceToTable>(
        [target](MainAssistant_PickFilledResourcesFor_BringResourceToTable& s) { s.Table = target; });
}

void MainAssistant_PickFilledResourcesFor_BringResourceToTable::Enter() {
    TableBase* table = UsableTarget(Table);
    BarManager* manager = Manager();
    BarResource* drink = table ? table->GetMostNeededResource() : nullptr;
    // The table names its most needed drink and the manager names the machine for it; a null at
    // any step ends in the release below.
    ResourceConverter* machine = drink && manager ? manager->GetCorrectResourceConverter(drink) : nullptr;
    _resourceConverter = machine;
    if (!machine) {
        ClearDrinksReservation(Table);
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    // Interaction comes on at arrival, so Update can see the carried count rise from then on.
    GoTo(machine->ResourceGivePoint());
}

void MainAssistant_PickFilledResourcesFor_BringResourceToTable::Update() {
    TableBase* table = UsableTarget(Table);
    if (!table) {
        ClearDrinksReservation(Table);
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    ResourceCarrierAssistant& carrier = Carrier();
    ResourceConverter* machine = UsableTarget(_resourceConverter);
    if (machine && CanStillGive(*machine)) {
        BarResource* drink = machine->ConvertedResourceExample();
        // A full stack also counts as enough. If the table asks for 3 and the carrier holds 2, the
        // assistant waits; at 3, or earlier when the stack is full, it leaves.
        const bool enough = StakFilled() || carrier.GetObjectCountByResource(drink, ResourceState::Full) >=
                                                table->GetRequestedResourceCount(drink);
        if (!enough) return;
    }
    // Reached with enough drinks or when the machine has nothing more to come. With 1 drink of 3
    // the assistant still sets out; with empty hands it gives the table up.
    if (carrier.HasResource()) {
        // Enough for the table: take no more during the pause before leaving.
        carrier.SetCanInteract(false);
        // The handle is copied into the lambda because that runs after the pause; the reservation
        // stays in place meanwhile.
        engine::Handle<TableBase> target = Table;
        TransitionToWith<MainAssistant_BringResourceToTableFor_BringResourceToTable>(
            0.2f, [target](MainAssistant_BringResourceToTableFor_BringResourceToTable& s) { s.Table = target; });
        return;
    }
    // Hands are empty here, so the 0.5 delays the search for the next job.
    ClearDrinksReservation(Table);
    CheckToGoNewJobOrThrowUnusedResources(0.5f);
}

void MainAssistant_BringResourceToTableFor_BringResourceToTable::Enter() {
    // Without a usable table no walk starts, and Update then releases the reservation.
    if (TableBase* table = UsableTarget(Table)) GoTo(table->TriggerPoint());
}

void MainAssistant_BringResourceToTableFor_BringResourceToTable::Update() {
    TableBase* table = UsableTarget(Table);
    // Stay while the table can still take something from this carrier; drinks left over afterwards
    // are dealt with by the call below.
    if (table && table->CanReceiveResourceFromAssistant(&Carrier())) return;
    ClearDrinksReservation(Table);
    CheckToGoNewJobOrThrowUnusedResources(0.0f);
}

// --- clearing tables ----------------------------------------------------------------------------

void MainAssistant_CleanTable::Enter() {
    BarManager* manager = Manager();
    TableBase* table = manager ? manager->GetAvailableTable_ForAssistant_TocleanUp() : nullptr;
    if (table && table->GetNeedabilityScoreForCleanUp() <= 0.0f) table = nullptr;
    _selectedTable = table;
    if (!table) {
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    table->SetTargetedAssistantForCleanUp(&Carrier());
    engine::Handle<TableBase> target(table);
    ParentStateMachine()->EnterStateWith<MainAssistant_PickDirtyResourcesFor_CleanTable>(
        [target](MainAssistant_PickDirtyResourcesFor_CleanTable& s) { s.Table = target; });
}

void MainAssistant_PickDirtyResourcesFor_CleanTable::Enter() {
    if (TableBase* table = UsableTarget(Table)) GoTo(table->TriggerPoint());
}

void MainAssistant_PickDirtyResourcesFor_CleanTable::Update() {
    TableBase* table = UsableTarget(Table);
    // Gathering stops when the table is unusable, the stack is full or no used glass is left.
    if (table && !StakFilled() && table->TableHasDirtyResources()) return;
    ClearCleanUpReservation(Table);
    // Glasses picked up are still carried at this point, so this call sends them to a dishwasher.
    CheckToGoNewJobOrThrowUnusedResources(0.0f);
}

}  // namespace barkeep
