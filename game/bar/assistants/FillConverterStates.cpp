/*
 * Runs the job of filling a machine as a chain of three states: choose and reserve a machine, load
 * the tray at a spawner, then unload at the machine. The machine travels along the chain as a
 * handle, so each state can notice that it was destroyed or switched off. The reservation made in
 * the first state lasts through the walks and pauses, and the later two must clear it on every way
 * out of the job.
 */
#include "game/bar/assistants/AssistantTarget.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/resourcing/ResourceSpawner.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"

namespace barkeep {

namespace {
// Uses Get and not UsableTarget, so that a machine that is merely switched off is released too. It
// does not compare the holder, so call it only from a state whose own assistant made the
// reservation.
void ClearReservation(const engine::Handle<ResourceConverter>& converter) {
    if (ResourceConverter* c = converter.Get()) c->SetTargetedAssistant(nullptr);
}
}  // namespace

// Has no Update of its own: this call either passes the machine on or gives the job up. A machine
// already reserved by this same carrier is accepted.
void MainAssistant_FillResourceConverter::Enter() {
    BarManager* manager = Manager();
    ResourceConverter* machine = manager ? manager->GetAvailableResourceConverterForAssistant() : nullptr;
    // A machine another assistant is filling is not taken over: two assistants never share a job.
    if (machine && machine->TargetedAssistant() && machine->TargetedAssistant() != &Carrier()) machine = nullptr;
    _selectedResourceConverter = machine;
    if (!machine) {
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    machine->SetTargetedAssistant(&Carrier());
    // The next state's Enter already reads Converter, so the callback must have set it by then.
    engine::Handle<ResourceConverter> target(machine);
    ParentStateMachine()->EnterStateWith<MainAssistant_PickEmptyResourcesFor_FillResourceConverter>(
        [target](MainAssistant_PickEmptyResourcesFor_FillResourceConverter& s) { s.Converter = target; });
}

void MainAssistant_PickEmptyResourcesFor_FillResourceConverter::Enter() {
    ResourceConverter* machine = UsableTarget(Converter);
    BarManager* manager = Manager();
    // A missing machine, manager or spawner all end as null here and share one exit, which also
    // frees the reservation.
    ResourceSpawner* spawner =
        machine && manager ? manager->GetCorrectResourceSpawner(machine->ReceivableResource()) : nullptr;
    if (!spawner) {
        ClearReservation(Converter);
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    GoTo(spawner->ResourceGivePoint());
}

// Loading happens through the carrier once it has arrived; this only watches for a full tray, and
// drops the job if the machine becomes unusable meanwhile.
void MainAssistant_PickEmptyResourcesFor_FillResourceConverter::Update() {
    if (!UsableTarget(Converter)) {
        ClearReservation(Converter);
        CheckToGoNewJobOrThrowUnusedResources(0.0f);
        return;
    }
    if (!StakFilled()) return;
    engine::Handle<ResourceConverter> target = Converter;
    // The machine is not checked during the one-second pause; the next state does that when it
    // starts.
    TransitionToWith<MainAssistant_BringEmptyResourcesFor_FillResourceConverter>(
        1.0f, [target](MainAssistant_BringEmptyResourcesFor_FillResourceConverter& s) { s.Converter = target; });
}

// An unusable machine is simply skipped here, because the first Update clears the reservation and
// leaves the job.
void MainAssistant_BringEmptyResourcesFor_FillResourceConverter::Enter() {
    if (ResourceConverter* machine = UsableTarget(Converter)) GoTo(machine->ResourceReceivePoint());
}

void MainAssistant_BringEmptyResourcesFor_FillResourceConverter::Update() {
    ResourceConverter* machine = UsableTarget(Converter);
    if (machine && machine->HasSpace() && Carrier().HasResource()) return;
    ClearReservation(Converter);
    // The pause applies only when the tray is empty. If the machine fills up with two clean
    // glasses left over, they go to the trash bin after 0.5 seconds instead.
    CheckToGoNewJobOrThrowUnusedResources(machine ? 1.0f : 0.0f);
}

}  // namespace barkeep
