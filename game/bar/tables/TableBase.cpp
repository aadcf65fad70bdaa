/*
 * Runs one table: it serves and clears its seats for the carriers standing in its zone, and has
 * itself repaired after it breaks. Trigger events keep the lists of carriers and repairmen, and
 * OnStart collects the seats. Each frame TryStartProcessing advances a timer that allows one
 * serving or one clearing per _actionTime, while TryRepairTable works only on a broken table.
 * BreakTable leads through BreakRoutine to _needsRepair, and RepairTable clears that flag and
 * frees the seats. The remaining methods answer questions by walking _seatsList, skipping seats
 * that no longer exist.
 */
#include "game/bar/tables/TableBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ScratchVectors.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/staff/RepairmanBase.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TablePresentation.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace barkeep {

namespace {
// The carriers in a table's zone, listed afresh at each service; storage kept between frames.
engine::ScratchVectors<ResourceCarrierBase*>& CarrierScratch() {
    static thread_local engine::ScratchVectors<ResourceCarrierBase*> scratch;
    return scratch;
}
}  // namespace

engine::Event<>& TableBase::TableCleaned() {
    // A function-local static is built on first use, so it is ready even for code that subscribes
    // during static initialisation.
    static engine::Event<> event;
    return event;
}

engine::Event<>& TableBase::TableRepaired() {
    static engine::Event<> event;
    return event;
}

void TableBase::OnEnable() {
    if (SimpleTrigger* trigger = _simpleTrigger.Get()) {
        _enterToken = trigger->OnEnter.Subscribe(*this, [this](engine::SceneObject* o) { OnZoneEnter(o); });
        _exitToken = trigger->OnExit.Subscribe(*this, [this](engine::SceneObject* o) { OnZoneExit(o); });
    } else {
        // The table is still registered with the manager below, so it can be given customers
        // although no carrier can reach it.
        engine::Log::Error("TableBase: no service zone is set; nobody can be served here", this);
    }
    if (BarManager* manager = BarManager::Instance()) manager->RegisterTable(this);
}

void TableBase::OnDisable() {
    if (SimpleTrigger* trigger = _simpleTrigger.Get()) {
        trigger->OnEnter.Unsubscribe(_enterToken);
        trigger->OnExit.Unsubscribe(_exitToken);
    }
    // The tokens are emptied even if the trigger has gone, so OnEnable starts afresh.
    _enterToken = {};
    _exitToken = {};
    if (BarManager* manager = BarManager::Instance()) manager->UnregisterTable(this);
}

void TableBase::OnStart() {
    _breakWait = engine::WaitSeconds{_delayOnBrokeForAnimations};
    _seatsList.clear();
    if (engine::Transform* parent = _seatsParent.Get()) {
        // Only children that carry a SeatBase become seats, and their order under the parent
        // decides who comes first in the searches below.
        for (engine::Transform* child : parent->Children())
            if (SeatBase* seat = child->Owner().GetComponent<SeatBase>()) _seatsList.emplace_back(seat);
    } else {
        engine::Log::Error("TableBase: no seats parent is set; the table has no seats", this);
    }
    // A second loop, because InitializeSeat may offer its seat to a waiting customer at once; by
    // then the list must hold the whole table.
    for (const auto& h : _seatsList)
        if (SeatBase* seat = h.Get()) seat->InitializeSeat(this);
}

// On a broken table the first call does no service and the second does the work; on a whole table
// it is the other way round.
void TableBase::OnUpdate() {
    TryStartProcessing();
    TryRepairTable();
}

// --- zone ---------------------------------------------------------------------------------------

void TableBase::OnZoneEnter(engine::SceneObject* object) {
    if (!object) return;
    // The list is given whatever enters, repairmen included; the repairman check below is
    // separate, so an object may count as both.
    _resourceCarriersList.Enter(object);
    if (RepairmanBase* repairman = object->GetComponent<RepairmanBase>()) {
        _tableRepairmanList.emplace_back(repairman);
        ChooseWorkingRepairman();
    }
}

void TableBase::OnZoneExit(engine::SceneObject* object) {
    if (!object) return;
    _resourceCarriersList.Exit(object);
    if (RepairmanBase* repairman = object->GetComponent<RepairmanBase>()) {
        // When the working repairman leaves, no successor is chosen here; TryRepairTable picks one
        // when it next needs one.
        if (_tableRepairman == repairman) {
            repairman->CancelBrooming();
            _tableRepairman.Reset();
        }
        auto it = std::find(_tableRepairmanList.begin(), _tableRepairmanList.end(),
                            engine::Handle<RepairmanBase>(repairman));
        if (it != _tableRepairmanList.end()) _tableRepairmanList.erase(it);
    }
}

// Picks the live repairman with the highest priority. The current one is stopped first, even if he
// is then chosen again; TryRepairTable starts him again while the repair goes on.
void TableBase::ChooseWorkingRepairman() {
    if (RepairmanBase* current = _tableRepairman.Get()) current->CancelBrooming();
    _tableRepairman.Reset();
    RepairmanBase* best = nullptr;
    for (const auto& h : _tableRepairmanList) {
        RepairmanBase* r = h.Get();
        // Strictly greater, so among equals the one who entered first wins: priorities 1, 3, 3
        // give the second repairman.
        if (r && (!best || r->Priority() > best->Priority())) best = r;
    }
    _tableRepairman = best;
}

// --- serving and cleaning -----------------------------------------------------------------------

void TableBase::TryStartProcessing() {
    // The timer stands still while no carrier is here but keeps its value: left at 0.3 of 0.5, it
    // needs only 0.2 seconds more once someone enters.
    if (_resourceCarriersList.Empty()) return;
    _actionTimer += engine::Time::DeltaTime();
    if (_actionTimer >= _actionTime) {
        // Set to zero rather than reduced by _actionTime, so the excess is dropped and a long
        // frame gives one action, not several. With frames of 0.2 and an _actionTime of 0.5, the
        // table acts every 0.6 seconds.
        _actionTimer = 0.0f;
        StartProcessing();
    }
}

void TableBase::StartProcessing() {
    if (!_canInteract.Value() || _needsRepair) return;
    // Serving goes before clearing: as long as a carrier here has a wanted drink, used glasses
    // wait.
    if (TryReceiveResource()) return;
    // Raised for each glass taken, not once the whole table is clear.
    if (TryCleanTable()) TableCleaned().Raise();
}

bool TableBase::TryReceiveResource() {
    auto carriers = CarrierScratch().Borrow();
    // Carriers are asked by falling priority, and for each the seats are tried in list order, so
    // the first match decides who delivers and who drinks.
    _resourceCarriersList.ByPriorityDescending(*carriers);
    for (ResourceCarrierBase* carrier : *carriers) {
        if (!carrier->CanInteract() || !carrier->HasResource()) continue;
        for (const auto& h : _seatsList) {
            SeatBase* seat = h.Get();
            if (!seat || !seat->NeedsResource) continue;
            BarResourceObject* glass = nullptr;
            if (carrier->TryGetResourceObject(seat->RequestedDrink(), ResourceState::Full, glass) && glass) {
                // This clears the seat's NeedsResource, so the next service moves on to another
                // seat.
                seat->ReceiveResource(glass);
                return true;
            }
        }
    }
    return false;
}

bool TableBase::TryCleanTable() {
    // Checked first so that a full carrier is not sent ActionOnMaxCapacity when there is nothing
    // to clear.
    if (!TableHasDirtyResources()) return false;
    auto carriers = CarrierScratch().Borrow();
    _resourceCarriersList.ByPriorityDescending(*carriers);
    for (ResourceCarrierBase* carrier : *carriers) {
        if (!carrier->CanInteract()) continue;
        if (carrier->CapacityIsFull()) {
            carrier->ActionOnMaxCapacity();
            // A full carrier does not end the search; the next one in the zone may still have
            // room.
            continue;
        }
        for (const auto& h : _seatsList) {
            SeatBase* seat = h.Get();
            if (!seat || !seat->IsDirty()) continue;
            BarResourceObject* glass = nullptr;
            // CleanSeat frees the seat and may offer it to a new customer before the carrier has
            // the glass. From here on the local pointer is what links the glass to its next
            // holder.
            if (!seat->CleanSeat(glass) || !glass) continue;
            carrier->ReceiveResourceObject(glass);
            // This event belongs to the table itself, while TableCleaned, raised by the caller, is
            // shared by the whole class.
            DirtyResourceGave.Raise();
            return true;
        }
    }
    return false;
}

// --- breaking and repairing ---------------------------------------------------------------------

void TableBase::BreakTable() {
    // The breaking runs as a routine on this object, so an inactive table is turned away before
    // _breaking is set.
    if (!GetObject().ActiveInHierarchy()) {
        engine::Log::Error("TableBase: an inactive table cannot break", this);
        return;
    }
    // Stays true from here until BreakRoutine sets _needsRepair, which covers the time of the
    // animations.
    _breaking = true;
    StartRoutine(BreakRoutine());
}

// The sound plays at once, but the table counts as broken only after the delay and one more frame.
// Service and repair go by _needsRepair, so neither changes before then.
engine::Routine TableBase::BreakRoutine() {
    AudioManager::Play(_brokeSoundKey);
    co_await _breakWait;
    co_await engine::NextFrame{};
    _needsRepair = true;
    _breaking = false;
    if (TableStateChanger* changer = _tableStateChanger.Get()) changer->ChangeState(false);
    if (engine::render::ParticleSystem* particle = _brokeParticle.Get()) particle->Play();
}

// Called each frame, it goes through two timed stages: a wait of _prepareRepairTime that needs
// nobody, then _repairTime that advances only while a repairman is present.
void TableBase::TryRepairTable() {
    if (!_canInteract.Value() || !_needsRepair) return;
    if (_prepareRepairTimer < _prepareRepairTime) {
        _prepareRepairTimer += engine::Time::DeltaTime();
        return;
    }
    TableRepairDisplay* display = _repairDisplay.Get();
    // BoxShown keeps this to the first frame after the wait; otherwise the filler would be set
    // back to 0 each frame.
    if (display && !display->BoxShown()) {
        display->DisplayBox();
        display->FillUpFiller(0.0f);
    }
    // Fills the place after the working repairman has left or been destroyed. It takes the first
    // live one in order of entry, without comparing priorities.
    if (!_tableRepairman) {
        for (const auto& h : _tableRepairmanList)
            if (RepairmanBase* r = h.Get()) {
                _tableRepairman = r;
                break;
            }
    }
    RepairmanBase* repairman = _tableRepairman.Get();
    // The repair timer keeps its value while nobody is here, so a repair left at 0.4 of 1.0 goes
    // on from 40 percent with the next repairman.
    if (!repairman) return;
    // Reached on each frame of the repair, so StartBrooming is called repeatedly, not once.
    repairman->StartBrooming();
    if (_repairTimer < _repairTime) {
        _repairTimer += engine::Time::DeltaTime();
        if (display) display->FillUpFiller(_repairTime > 0.0f ? _repairTimer / _repairTime : 1.0f);
        return;
    }
    // Both timers go back to zero so that the next break runs through the full wait and the full
    // repair again.
    _prepareRepairTimer = 0.0f;
    _repairTimer = 0.0f;
    RepairTable();
}

void TableBase::RepairTable() {
    // Has to come before the seats are repaired: RepairSeat offers its seat only if IsAvailable,
    // and that asks this table whether it needs repair.
    _needsRepair = false;
    if (TableStateChanger* changer = _tableStateChanger.Get()) changer->ChangeState(true);
    if (TableRepairDisplay* display = _repairDisplay.Get()) display->CloseBox();
    for (const auto& h : _seatsList)
        if (SeatBase* seat = h.Get()) seat->RepairSeat();
    if (RepairmanBase* repairman = _tableRepairman.Get()) repairman->CancelBrooming();
    // Nobody stays assigned after the repair; the list of those in the zone is kept for the next
    // break.
    _tableRepairman.Reset();
    if (engine::render::ParticleSystem* particle = _repairCompleteParticle.Get()) particle->Play();
    TableRepaired().Raise();
}

void TableBase::FailAllSeats(SeatBase* initiator) {
    // With a null initiator no seat matches, so each seat treats its customer as one who has to
    // run.
    for (const auto& h : _seatsList)
        if (SeatBase* seat = h.Get()) seat->FailRequest(seat == initiator);
}

void TableBase::SetAllSeatAvailableAfterFightingEnd() {
    // A broken table keeps its seats as they are; RepairTable frees them later.
    if (_needsRepair) return;
    for (const auto& h : _seatsList)
        if (SeatBase* seat = h.Get()) seat->SetSeatAvailable();
}

// Returns the first suitable customer in seat order, or null if no seat offers one.
CustomerBase* TableBase::TryGetTargetCustomerForFighting(CustomerBase* requester) const {
    for (const auto& h : _seatsList)
        if (const SeatBase* seat = h.Get())
            if (CustomerBase* c = seat->TryGetCustomerForFighting(requester)) return c;
    return nullptr;
}

// --- queries ------------------------------------------------------------------------------------

glm::vec3 TableBase::TriggerPoint() const {
    // Without an assistant point the table's own position is used.
    const engine::Transform* point = _assistantPoint.Get();
    return point ? point->Position() : GetTransform().Position();
}

FightingPoint* TableBase::GetFightingPoint() const { return FightingPoint_.Get(); }
RequestBarForTable* TableBase::RequestBar() const { return _requestBarForTable.Get(); }
MultiColumnResourceStack* TableBase::MoneyStack() const { return _moneyStack.Get(); }
RepairmanBase* TableBase::WorkingRepairman() const { return _tableRepairman.Get(); }

// The first free seat in list order, or null when the table is full or broken.
SeatBase* TableBase::GetAvailableSeatForCustomer() const {
    for (const auto& h : _seatsList)
        if (SeatBase* seat = h.Get(); seat && seat->IsAvailable()) return seat;
    return nullptr;
}

void TableBase::ReceiveDrinkRequest(BarResource* drink) {
    // Without a request bar the request is simply not shown; the seat keeps it and can still be
    // served.
    if (RequestBarForTable* bar = _requestBarForTable.Get()) bar->AddRequest(drink);
}

void TableBase::RemoveDrinkRequest(BarResource* drink) {
    if (RequestBarForTable* bar = _requestBarForTable.Get()) bar->RemoveRequest(drink);
}

void TableBase::ReceiveMoney(ResourceObject* money) {
    if (MultiColumnResourceStack* stack = _moneyStack.Get()) {
        stack->ReceiveObject(money);
        return;
    }
    engine::Log::Error("TableBase: no money stack is set; the money goes back to its pool", this);
    if (money) money->ReturnToPool();
}

float TableBase::GetNeedabilityScoreForDrinks() const {
    // A table that already has an assistant for drinks scores 0. The test for an empty list also
    // keeps the division below from dividing by zero.
    if (_targetedCarrierAssistantForDrinks || _seatsList.empty()) return 0.0f;
    float sum = 0.0f;
    for (const auto& h : _seatsList)
        if (const SeatBase* seat = h.Get()) sum += seat->GetNeedabilityScoreForDrinks();
    // The average is over all listed seats, also those that want nothing: scores of 0.8 and 0.4 at
    // a table of four give 0.3.
    return sum / static_cast<float>(_seatsList.size());
}

float TableBase::GetNeedabilityScoreForCleanUp() const {
    if (_targetedCarrierAssistantForCleanUp || _seatsList.empty()) return 0.0f;
    float sum = 0.0f;
    for (const auto& h : _seatsList)
        if (const SeatBase* seat = h.Get()) sum += seat->GetNeedabilityScoreForCleanUp();
    // Each seat adds 1 or 0, so this is the share of dirty seats: one of four gives 0.25.
    return sum / static_cast<float>(_seatsList.size());
}

// Finds the drink of the waiting seat with the highest score, or null when no seat is waiting.
BarResource* TableBase::GetMostNeededResource() const {
    const SeatBase* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& h : _seatsList) {
        const SeatBase* seat = h.Get();
        if (!seat || !seat->NeedsResource) continue;
        const float score = seat->GetNeedabilityScoreForDrinks();
        // The first waiting seat is taken whatever its score, so a drink is named even if all
        // scores are 0. Later seats must score strictly more: 0, 0.5, 0.5 gives the second.
        if (!best || score > bestScore) {
            best = seat;
            bestScore = score;
        }
    }
    return best ? best->RequestedDrink() : nullptr;
}

// Counts the seats still waiting for this very resource object; a seat whose glass is on its way
// no longer counts.
int TableBase::GetRequestedResourceCount(const barkeep::Resource* resource) const {
    int count = 0;
    for (const auto& h : _seatsList)
        if (const SeatBase* seat = h.Get(); seat && seat->NeedsResource && seat->RequestedDrink() == resource) ++count;
    return count;
}

bool TableBase::CanReceiveResourceFromAssistant(const ResourceCarrierBase* carrier) const {
    if (!carrier) return false;
    return std::any_of(_seatsList.begin(), _seatsList.end(), [carrier](const auto& h) {
        const SeatBase* seat = h.Get();
        // One waiting seat that the carrier can serve with a full glass is enough; other contents
        // of the tray do not matter.
        return seat && seat->NeedsResource && carrier->HasResource(seat->RequestedDrink(), ResourceState::Full);
    });
}

bool TableBase::TableHasDirtyResources() const {
    return std::any_of(_seatsList.begin(), _seatsList.end(), [](const auto& h) {
        const SeatBase* seat = h.Get();
        return seat && seat->IsDirty();
    });
}

// While an assistant is set here, the matching score stays 0.
void TableBase::SetTargetedAssistantForDrinks(ResourceCarrierAssistant* a) { _targetedCarrierAssistantForDrinks = a; }
void TableBase::SetTargetedAssistantForCleanUp(ResourceCarrierAssistant* a) { _targetedCarrierAssistantForCleanUp = a; }

// Has to run before OnEnable, which reads the trigger, and before OnStart, which reads the seats
// parent and the break delay once. _canInteract, the particles and _otherAngryCustomerStandPoint
// are not part of Setup.
void TableBase::Configure(const Setup& s) {
    _seatsParent = s.seatsParent;
    _simpleTrigger = s.trigger;
    _assistantPoint = s.assistantPoint;
    _requestBarForTable = s.requestBar;
    _tableStateChanger = s.stateChanger;
    _repairDisplay = s.repairDisplay;
    _moneyStack = s.moneyStack;
    FightingPoint_ = s.fightingPoint;
    _actionTime = s.actionTime;
    _delayOnBrokeForAnimations = s.delayOnBrokeForAnimations;
    _prepareRepairTime = s.prepareRepairTime;
    _repairTime = s.repairTime;
    _brokeSoundKey = s.brokeSoundKey;
}

void TableBase::SetFightingPoint(FightingPoint* point) { FightingPoint_ = point; }

// A friend of the table's private fields by purpose: the names in quotes are the keys each field
// is bound to, so changing one changes what the loaded data must contain.
struct TableBaseFields {
    static void Describe(engine::ClassBuilder<TableBase>& c) {
        c.Field("FightingPoint", &TableBase::FightingPoint_);
        c.Field("_canInteract", &TableBase::_canInteract);
        c.Field("_tableStateChanger", &TableBase::_tableStateChanger);
        c.Field("_seatsParent", &TableBase::_seatsParent);
        c.Field("_requestBarForTable", &TableBase::_requestBarForTable);
        c.Field("_repairDisplay", &TableBase::_repairDisplay);
        c.Field("_otherAngryCustomerStandPoint", &TableBase::_otherAngryCustomerStandPoint);
        c.Field("_simpleTrigger", &TableBase::_simpleTrigger);
        c.Field("_assistantPoint", &TableBase::_assistantPoint);
        c.Field("_actionTime", &TableBase::_actionTime, 0.5f);
        c.Field("_moneyStack", &TableBase::_moneyStack);
        c.Field("_brokeSoundKey", &TableBase::_brokeSoundKey);
        c.Field("_brokeParticle", &TableBase::_brokeParticle);
        c.Field("_repairCompleteParticle", &TableBase::_repairCompleteParticle);
        c.Field("_delayOnBrokeForAnimations", &TableBase::_delayOnBrokeForAnimations, 0.0f);
        c.Field("_prepareRepairTime", &TableBase::_prepareRepairTime, 0.0f);
        c.Field("_repairTime", &TableBase::_repairTime, 1.0f);
    }
};

namespace {
// Registers the base before BarTable, which names it as its parent, while static objects are
// initialised.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<TableBase, engine::Component>("TableBase", &TableBaseFields::Describe),
     engine::Register<BarTable, TableBase>("BarTable"), true);
}  // namespace

}  // namespace barkeep
