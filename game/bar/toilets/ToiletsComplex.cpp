/*
 * Matches customers who want a toilet with toilets that can take one. A customer comes in through
 * JoinCustomerInQueue, which lists it and puts it in the line. GetBestToilet finds a toilet that
 * is usable now; a customer that has to wait is put on a second list, which
 * TryGiveToiletToCustomer serves from the front. Both lists hold handles, so an entry can outlive
 * its customer and is tested before use. Fight targets are drawn from the first list, not from the
 * waiting one.
 */
#include "game/bar/toilets/ToiletsComplex.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/queue/QueueCustomer.h"
#include "game/bar/toilets/Toilet.h"

namespace barkeep {

namespace {
// Removes at most one entry, which is enough because the Add methods refuse duplicates. A customer
// that is not listed leaves the list as it is, so callers need not check first.
void RemoveOne(std::vector<engine::Handle<CustomerBase>>& list, CustomerBase* customer) {
    auto it = std::find(list.begin(), list.end(), engine::Handle<CustomerBase>(customer));
    if (it != list.end()) list.erase(it);
}
}  // namespace

void ToiletsComplex::Configure(const Setup& s) {
    _toiletsParent = s.toiletsParent;
    _toiletQueue = s.queue;
    FightingPoint_ = s.fightingPoint;
}

void ToiletsComplex::OnEnable() {
    // Collecting comes before registering, so the manager receives a complex whose toilets are
    // already listed.
    if (!_initialized) CollectToilets();
    if (BarManager* manager = BarManager::Instance()) manager->Register(this);
}

void ToiletsComplex::OnDisable() {
    if (BarManager* manager = BarManager::Instance()) manager->Unregister(this);
}

void ToiletsComplex::CollectToilets() {
    // Set before the parent is checked, so a complex without a parent reports the error once and
    // does not try again on later enables.
    _initialized = true;
    _toiletsList.clear();
    engine::Transform* parent = _toiletsParent.Get();
    if (!parent) {
        engine::Log::Error("ToiletsComplex: no toilets parent is set; the complex has no toilets", this);
        return;
    }
    // Child order becomes list order, which settles ties in GetBestToilet.
    for (engine::Transform* child : parent->Children())
        if (Toilet* toilet = child->Owner().GetComponent<Toilet>()) {
            toilet->Initialize(this);
            _toiletsList.emplace_back(toilet);
        }
    if (_toiletsList.empty()) engine::Log::Warning("ToiletsComplex: no child of the toilets parent is a toilet", this);
}

FightingPoint* ToiletsComplex::GetFightingPoint() const { return FightingPoint_.Get(); }
Queue* ToiletsComplex::GetQueue() const { return _toiletQueue.Get(); }

// --- the line ------------------------------------------------------------------------------

void ToiletsComplex::JoinCustomerInQueue(QueueCustomer* queueCustomer) {
    if (!queueCustomer) return;
    // A queue customer with no CustomerBase still joins the line; it is just not listed, so it
    // cannot be picked for a fight.
    if (CustomerBase* customer = queueCustomer->Customer()) AddCustomerInQueueList(customer);
    Queue* queue = _toiletQueue.Get();
    if (!queue) {
        engine::Log::Error("ToiletsComplex: no line is set; the customer cannot join it", this);
        return;
    }
    queue->Join(queueCustomer);
    queueCustomer->SetActiveQueue(queue);
}

void ToiletsComplex::AddCustomerInQueueList(CustomerBase* customer) {
    if (!customer) return;
    engine::Handle<CustomerBase> handle(customer);
    if (std::find(InComplexCustomersList.begin(), InComplexCustomersList.end(), handle) == InComplexCustomersList.end())
        InComplexCustomersList.push_back(handle);
}

void ToiletsComplex::RemoveCustomerFromQueueList(CustomerBase* customer) { RemoveOne(InComplexCustomersList, customer); }

// --- toilets -------------------------------------------------------------------------------

Toilet* ToiletsComplex::GetBestToilet() const {
    Toilet* best = nullptr;
    for (const auto& h : _toiletsList) {
        Toilet* toilet = h.Get();
        if (!toilet || toilet->HasCustomer() || toilet->IsDirty()) continue;
        // The strict comparison keeps the earlier toilet on a tie: with 3, 5 and 5 uses left, the
        // second toilet wins.
        if (!best || toilet->ReusableCount() > best->ReusableCount()) best = toilet;
    }
    return best;
}

void ToiletsComplex::AddToiletWaiterCustomer(CustomerBase* customer) {
    if (!customer) return;
    engine::Handle<CustomerBase> handle(customer);
    // Adding a waiting customer again keeps its original place, so its turn is not lost.
    if (std::find(_toiletWaiterCustomersList.begin(), _toiletWaiterCustomersList.end(), handle) ==
        _toiletWaiterCustomersList.end())
        _toiletWaiterCustomersList.push_back(handle);
}

void ToiletsComplex::RemoveToiletWaitercustomer(CustomerBase* customer) {
    RemoveOne(_toiletWaiterCustomersList, customer);
}

bool ToiletsComplex::TryGiveToiletToCustomer(Toilet* toilet) {
    if (!toilet) return false;
    // Entries whose customer is gone are dropped first, so the front entry can be used below
    // without a null check.
    std::erase_if(_toiletWaiterCustomersList, [](const engine::Handle<CustomerBase>& c) { return !c; });
    if (_toiletWaiterCustomersList.empty()) return false;
    CustomerBase* customer = _toiletWaiterCustomersList.front().Get();
    // Taken off the list before the toilet is handed over, so code run by the handover finds the
    // list already up to date.
    _toiletWaiterCustomersList.erase(_toiletWaiterCustomersList.begin());
    customer->GiveToiletToCustomer(toilet);
    return true;
}

// --- fights --------------------------------------------------------------------------------

CustomerBase* ToiletsComplex::TryGetTargetCustomerForFighting(const CustomerBase* requester) const {
    // With no fighting point set, this check passes and a target can still be chosen.
    if (const FightingPoint* point = FightingPoint_.Get(); point && point->InFighting) return nullptr;
    std::vector<CustomerBase*> candidates;
    // Filtering before the draw keeps the chances equal: of five listed customers, with one angry
    // and one the requester, the other three share the draw.
    for (const auto& h : InComplexCustomersList)
        if (CustomerBase* c = h.Get(); c && c != requester && !c->IsAngry()) candidates.push_back(c);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace barkeep
