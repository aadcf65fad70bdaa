/*
 * Keeps handles to the bar's objects in registration order and answers questions about them by
 * scanning those lists. A handle can outlive its object, so the queries test each one and pass
 * over what is gone. The helpers below give a random pick, a highest score or an average, judged
 * by a small function passed in. Job choice runs the calculators built in OnCreate, which average
 * machine and table scores. Angry customers and bodyguards are matched from both sides: a new
 * angry customer looks for an idle guard, and a new guard looks for an unattended customer.
 */
#include "game/bar/manager/BarManager.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/resourcing/ResourceSpawner.h"
#include "game/bar/staff/Bodyguard.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/toilets/ToiletsComplex.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

namespace {

// An item that is not in the list changes nothing. The later elements move down instead of the
// last one being swapped in, because first-match and tie rules in the queries depend on
// registration order.
template <class T>
void RemoveFirst(std::vector<engine::Handle<T>>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), engine::Handle<T>(item));
    if (it != list.end()) list.erase(it);
}

template <class T>
bool Contains(const std::vector<engine::Handle<T>>& list, T* item) {
    return std::find(list.begin(), list.end(), engine::Handle<T>(item)) != list.end();
}

// A uniformly chosen live element, or nullptr.
template <class T, class Pred>
T* RandomWhere(const std::vector<engine::Handle<T>>& list, Pred pred) {
    // Candidates are gathered first so that gone or refused elements take no share of the draw: of
    // five handles with one gone and two refused, the other two have even chances.
    std::vector<T*> candidates;
    for (const auto& h : list)
        if (T* item = h.Get(); item && pred(*item)) candidates.push_back(item);
    if (candidates.empty()) return nullptr;
    // This indexing needs Range to leave out its upper bound: with 3 candidates the valid indices
    // are 0 to 2.
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// The live element with the highest score; ties keep the earlier one.
template <class T, class Score>
T* Best(const std::vector<engine::Handle<T>>& list, Score score) {
    T* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& h : list) {
        T* item = h.Get();
        if (!item) continue;
        const float s = score(*item);
        // The first live element is taken whatever its score, since the starting 0 is not a real
        // score. That lets TryGetBest rank by negative numbers: for -4, -2 and -2 the second
        // element wins, and the strict comparison keeps it ahead of the third.
        if (!best || s > bestScore) {
            best = item;
            bestScore = s;
        }
    }
    return best;
}

// Mean score of the live elements. A gone handle counts neither in the sum nor in the divisor,
// while a live element scoring 0 does lower the result: 0.9, 0 and one gone handle give 0.45.
template <class T, class Score>
float Average(const std::vector<engine::Handle<T>>& list, Score score) {
    float sum = 0.0f;
    int count = 0;
    for (const auto& h : list) {
        if (T* item = h.Get()) {
            sum += score(*item);
            ++count;
        }
    }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

}  // namespace

void BarManager::OnCreate() {
    Singleton<BarManager>::OnCreate();
    // Clearing first prevents double entries if creation runs again. The order of the entries
    // decides ties in GetMostNeededJob. The lambdas capture this, so the calculators must not be
    // run after the manager is gone.
    _needabilityCalculatorList.clear();
    _needabilityCalculatorList.emplace_back([this] { return GetFillResourceConverterNeedability(); },
                                            JobType::FillResourceConverter);
    _needabilityCalculatorList.emplace_back([this] { return GetBringResourceToTableNeedability(); },
                                            JobType::BringResourceToTable);
    _needabilityCalculatorList.emplace_back([this] { return GetCleanUpTableNeedability(); }, JobType::CleanTable);
}

void BarManager::OnStart() { DownloadFightingTutorialData(); }

// --- registration -------------------------------------------------------------------------------

void BarManager::RegisterDishwasher(DishWasher* d) { _dishwashersList.emplace_back(d); }
void BarManager::UnregisterDishwasher(DishWasher* d) { RemoveFirst(_dishwashersList, d); }
void BarManager::RegisterTrashbin(TrashBin* t) { _trashbinsList.emplace_back(t); }
void BarManager::UnregisterTrashbin(TrashBin* t) { RemoveFirst(_trashbinsList, t); }
void BarManager::RegisterResourceSpawner(ResourceSpawner* s) { _resourceSpawners.emplace_back(s); }
void BarManager::UnregisterResourceSpawner(ResourceSpawner* s) { RemoveFirst(_resourceSpawners, s); }
void BarManager::RegisterResourceConverter(ResourceConverter* c) { _resourceConverters.emplace_back(c); }
void BarManager::UnregisterResourceConverter(ResourceConverter* c) { RemoveFirst(_resourceConverters, c); }
void BarManager::RegisterTable(TableBase* t) { _tablesList.emplace_back(t); }
void BarManager::UnregisterTable(TableBase* t) { RemoveFirst(_tablesList, t); }
void BarManager::Register(ToiletsComplex* c) { _toiletsComplexList.emplace_back(c); }
void BarManager::Unregister(ToiletsComplex* c) { RemoveFirst(_toiletsComplexList, c); }

// The search is needed because AddAngryCustomer only considers guards already in the list; a
// customer who became angry before this guard arrived is picked up here.
void BarManager::RegisterBodyguard(Bodyguard* bodyguard) {
    _bodyguardsList.emplace_back(bodyguard);
    FindAngryCustomerForBodyguard(bodyguard);
}

void BarManager::UnregisterBodyguard(Bodyguard* bodyguard) { RemoveFirst(_bodyguardsList, bodyguard); }

// --- jobs ---------------------------------------------------------------------------------------

JobType BarManager::GetMostNeededJob() {
    // All needs are refreshed before any comparison, so the choice never mixes new figures with
    // those of an earlier call.
    for (NeedabilityCalculator& calculator : _needabilityCalculatorList) calculator.UpdateNeedability();
    const NeedabilityCalculator* best = nullptr;
    for (const NeedabilityCalculator& calculator : _needabilityCalculatorList) {
        if (calculator.Needability <= 0.0f) continue;
        // Strictly greater, so the earlier entry wins a tie: needs of 0.4, 0.7 and 0.7 give
        // BringResourceToTable.
        if (!best || calculator.Needability > best->Needability) best = &calculator;
    }
    return best ? best->Job : JobType::None;
}

// Being a mean, one needy machine weighs less among many: a single score of 1 beside three of 0
// gives 0.25.
float BarManager::GetFillResourceConverterNeedability() const {
    return Average(_resourceConverters, [](const ResourceConverter& c) { return c.NeedabilityScore(); });
}

float BarManager::GetBringResourceToTableNeedability() const {
    return Average(_tablesList, [](const TableBase& t) { return t.GetNeedabilityScoreForDrinks(); });
}

float BarManager::GetCleanUpTableNeedability() const {
    return Average(_tablesList, [](const TableBase& t) { return t.GetNeedabilityScoreForCleanUp(); });
}

// --- machines, spawners, stations ---------------------------------------------------------------

DishWasher* BarManager::GetRandomDishwasher() const {
    return RandomWhere(_dishwashersList, [](const DishWasher&) { return true; });
}

TrashBin* BarManager::GetRandomTrashBin() const {
    return RandomWhere(_trashbinsList, [](const TrashBin&) { return true; });
}

ResourceSpawner* BarManager::GetCorrectResourceSpawner(const Resource* resource) const {
    for (const auto& h : _resourceSpawners)
        if (ResourceSpawner* s = h.Get(); s && s->Resource() == resource) return s;
    return nullptr;
}

ResourceConverter* BarManager::GetCorrectResourceConverter(const Resource* resource) const {
    for (const auto& h : _resourceConverters) {
        ResourceConverter* c = h.Get();
        // Stock is part of the match, so an empty machine does not hide a later one of the same
        // kind that has a drink ready.
        if (c && c->ConvertedResourceExample() == resource && c->HasResourceToGive()) return c;
    }
    return nullptr;
}

ResourceConverter* BarManager::GetAvailableResourceConverterForAssistant() const {
    ResourceConverter* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& h : _resourceConverters) {
        ResourceConverter* c = h.Get();
        // Unsuitable machines are dropped before scoring, so they cannot win on need alone: with
        // 0.9 on a full machine and 0.4 and 0.6 on suitable ones, the 0.6 machine is returned. A
        // suitable machine scoring 0 can still be the result.
        if (!c || !c->HasSpace() || !GetCorrectResourceSpawner(c->ReceivableResource())) continue;
        const float score = c->NeedabilityScore();
        if (!best || score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

// Looks at kinds only, not at stock or free space, so a machine that is empty at the moment counts
// here although GetCorrectResourceConverter would skip it.
bool BarManager::ResourceConverterAndSpawnerExistsForThisResource(const Resource* resource) const {
    const bool machine = std::any_of(_resourceConverters.begin(), _resourceConverters.end(), [&](const auto& h) {
        const ResourceConverter* c = h.Get();
        return c && c->ConvertedResourceExample() == resource;
    });
    return machine && GetCorrectResourceSpawner(resource) != nullptr;
}

// --- seats and tables ---------------------------------------------------------------------------

SeatBase* BarManager::GetAvailableSeatForCustomer() const {
    for (const auto& h : _tablesList) {
        TableBase* table = h.Get();
        if (!table || table->NeedsRepair()) continue;
        if (SeatBase* seat = table->GetAvailableSeatForCustomer()) return seat;
    }
    return nullptr;
}

void BarManager::AddSeatWaiterCustomer(CustomerBase* customer) {
    // A customer already waiting keeps its place; asking again neither adds a second entry nor
    // moves it.
    if (!customer || Contains(_seatWaiterCustomersList, customer)) return;
    _seatWaiterCustomersList.emplace_back(customer);
}

void BarManager::RemoveSeatWaitercustomer(CustomerBase* customer) { RemoveFirst(_seatWaiterCustomersList, customer); }

void BarManager::TryGiveSeatToCustomer(SeatBase* seat) {
    // Customers gone since they started waiting are dropped on the way.
    while (!_seatWaiterCustomersList.empty() && !_seatWaiterCustomersList.front())
        _seatWaiterCustomersList.erase(_seatWaiterCustomersList.begin());
    if (_seatWaiterCustomersList.empty()) return;
    // The loop above has left a live customer at the front, so this pointer is not null. The entry
    // is erased before the seat is given, so the customer is already out of the line if that call
    // leads back into this class.
    CustomerBase* customer = _seatWaiterCustomersList.front().Get();
    _seatWaiterCustomersList.erase(_seatWaiterCustomersList.begin());
    customer->GiveSeatToCustomer(seat);
}

TableBase* BarManager::GetAvailableTable_ForAssistant_ToBringDrinks() const {
    return Best(_tablesList, [](const TableBase& t) { return t.GetNeedabilityScoreForDrinks(); });
}

TableBase* BarManager::GetAvailableTable_ForAssistant_TocleanUp() const {
    return Best(_tablesList, [](const TableBase& t) { return t.GetNeedabilityScoreForCleanUp(); });
}

TableBase* BarManager::GetAvailableTable_ForCustomer_ToBroke() const {
    return RandomWhere(_tablesList, [](const TableBase& t) {
        const FightingPoint* point = t.GetFightingPoint();
        // A table without a fighting point passes; only a point that exists and is in a fight
        // rules the table out.
        return !t.NeedsRepair() && !(point && point->InFighting);
    });
}

// --- angry customers and bodyguards -------------------------------------------------------------

void BarManager::AddAngryCustomer(CustomerBase* customer) {
    if (!customer || Contains(_angryCustomersList, customer)) return;
    // Listed before a guard is sought, and kept listed whether or not one is found, so
    // FindAngryCustomerForBodyguard can still reach a customer for whom no guard was idle.
    _angryCustomersList.emplace_back(customer);
    if (customer->HasBodyguard()) return;
    for (const auto& h : _bodyguardsList) {
        Bodyguard* bodyguard = h.Get();
        if (bodyguard && !bodyguard->InWorking()) {
            bodyguard->ReceiveTask(customer);
            return;
        }
    }
}

void BarManager::RemoveAngryCustomer(CustomerBase* customer) { RemoveFirst(_angryCustomersList, customer); }

// Starts from the guard's side and gives it the earliest listed customer without a guard.
// InWorking is not tested here, so callers should ask only for a guard that can take a task.
void BarManager::FindAngryCustomerForBodyguard(Bodyguard* bodyguard) {
    if (!bodyguard) return;
    for (const auto& h : _angryCustomersList) {
        CustomerBase* customer = h.Get();
        if (customer && !customer->HasBodyguard()) {
            bodyguard->ReceiveTask(customer);
            return;
        }
    }
}

bool BarManager::TryGetBest(ToiletsComplex*& complex) const {
    // Best looks for the highest score, so the head count is negated: lines of 5 and 2 score -5
    // and -2, and the shorter wins. The cast must come before the minus, because size() is
    // unsigned and negating it directly would wrap round to a huge value.
    complex = Best(_toiletsComplexList, [](const ToiletsComplex& c) {
        return -static_cast<float>(c.InComplexCustomersList.size());
    });
    return complex != nullptr;
}

// --- fight tutorial -----------------------------------------------------------------------------

void BarManager::DownloadFightingTutorialData() {
    // The key and the last argument must stay the same as in SaveFightingTutorialData, or the
    // stored flag will not be found again.
    _fightingTutorialAppeared = SaveManager::Download<bool>(_fightingTutorialDataKey, -1);
}

void BarManager::SaveFightingTutorialData() { SaveManager::Upload(_fightingTutorialDataKey, _fightingTutorialAppeared, -1); }

bool BarManager::TryAppearFightingTutorial() {
    if (_fightingTutorialAppeared) return false;
    // Set before saving, because the save writes the member's current value. The test above relies
    // on OnStart having loaded the flag; until then it holds its initial false.
    _fightingTutorialAppeared = true;
    SaveFightingTutorialData();
    return true;
}

struct BarManagerFields {
    static void Describe(engine::ClassBuilder<BarManager>& c) {
        c.Field("_fightingTutorialDataKey", &BarManager::_fightingTutorialDataKey,
                std::string(BarManager::kFightingTutorialDataKey));
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<BarManager, engine::Component>("BarManager", &BarManagerFields::Describe), true);
}  // namespace

}  // namespace barkeep
