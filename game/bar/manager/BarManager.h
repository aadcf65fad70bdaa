#pragma once
// The bar-wide registry of the scene. Machines, spawners, tables, dishwashers, trash bins,
// toilets complexes and bodyguards register while enabled (and unregister when disabled), so an
// object not yet unlocked is in no list. Customers and assistants ask it for a free seat, the
// machine or spawner of a drink, the job the bar needs most, a bodyguard for an angry customer,
// the least crowded toilets.
//
// Every list keeps registration order. Registering appends without a duplicate test (the
// engine's enable/disable pairing prevents doubles); the waiting and angry customer lists test.
// Unregistering removes the first occurrence. Queries on empty lists give none or 0.
//
// Persisted: one bool under "fighting-tutorial-data-key" in the current default database,
// true once the fight tutorial has been shown; read on the manager's first frame.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/bar/manager/JobType.h"
#include "game/bar/manager/NeedabilityCalculator.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class Resource;
class DishWasher;
class TrashBin;
class ResourceSpawner;
class ResourceConverter;
class TableBase;
class SeatBase;
class CustomerBase;
class Bodyguard;
class ToiletsComplex;

class BarManager : public Singleton<BarManager> {
public:
    static constexpr const char* kFightingTutorialDataKey = "fighting-tutorial-data-key";

    // Singleton registration, then the three job calculators (fill machines, bring drinks, clean
    // tables, in this order).
    void OnCreate() override;
    // Reads the fight tutorial flag.
    void OnStart() override;

    // --- registration ---------------------------------------------------------------------------
    void RegisterDishwasher(DishWasher* dishwasher);
    void UnregisterDishwasher(DishWasher* dishwasher);
    void RegisterTrashbin(TrashBin* trashBin);
    void UnregisterTrashbin(TrashBin* trashBin);
    void RegisterResourceSpawner(ResourceSpawner* spawner);
    void UnregisterResourceSpawner(ResourceSpawner* spawner);
    void RegisterResourceConverter(ResourceConverter* converter);
    void UnregisterResourceConverter(ResourceConverter* converter);
    void RegisterTable(TableBase* table);
    void UnregisterTable(TableBase* table);
    void Register(ToiletsComplex* complex);
    void Unregister(ToiletsComplex* complex);
    // Appends, then looks for an angry customer without a bodyguard for it.
    void RegisterBodyguard(Bodyguard* bodyguard);
    void UnregisterBodyguard(Bodyguard* bodyguard);

    // --- jobs -----------------------------------------------------------------------------------
    // The job with the highest need above 0 (ties: fill machines, then bring drinks, then clean
    // tables); None when no need is above 0.
    JobType GetMostNeededJob();
    // Averages over the registered machines / tables; 0 for an empty list.
    float GetFillResourceConverterNeedability() const;
    float GetBringResourceToTableNeedability() const;
    float GetCleanUpTableNeedability() const;
    const std::vector<NeedabilityCalculator>& NeedabilityCalculators() const { return _needabilityCalculatorList; }

    // --- machines, spawners, stations -----------------------------------------------------------
    DishWasher* GetRandomDishwasher() const;
    const std::vector<engine::Handle<DishWasher>>& Dishwashers() const { return _dishwashersList; }
    TrashBin* GetRandomTrashBin() const;
    const std::vector<engine::Handle<TrashBin>>& TrashBins() const { return _trashbinsList; }
    // The first spawner of that kind.
    ResourceSpawner* GetCorrectResourceSpawner(const Resource* resource) const;
    // The first machine making that kind that has a drink ready.
    ResourceConverter* GetCorrectResourceConverter(const Resource* resource) const;
    // Among machines with input space whose input kind some spawner spawns: the highest score,
    // ties to the earlier registered.
    ResourceConverter* GetAvailableResourceConverterForAssistant() const;
    // Some machine makes the kind and some spawner spawns it.
    bool ResourceConverterAndSpawnerExistsForThisResource(const Resource* resource) const;

    // --- seats and tables -----------------------------------------------------------------------
    // The first free seat of the first table (registration order) that is not broken and has one.
    SeatBase* GetAvailableSeatForCustomer() const;
    void AddSeatWaiterCustomer(CustomerBase* customer);
    void RemoveSeatWaitercustomer(CustomerBase* customer);
    // Called by a seat that has just become free: the longest-waiting customer gets it.
    void TryGiveSeatToCustomer(SeatBase* seat);
    // The table with the highest score (ties to the earlier); the first table when all are 0;
    // none only when no table is registered. Callers check the score.
    TableBase* GetAvailableTable_ForAssistant_ToBringDrinks() const;
    TableBase* GetAvailableTable_ForAssistant_TocleanUp() const;
    // A random table that is not broken and whose fighting point is not in a fight.
    TableBase* GetAvailableTable_ForCustomer_ToBroke() const;

    // --- angry customers and bodyguards ---------------------------------------------------------
    void AddAngryCustomer(CustomerBase* customer);
    void RemoveAngryCustomer(CustomerBase* customer);
    void FindAngryCustomerForBodyguard(Bodyguard* bodyguard);

    // The complex with the fewest customers in its line (ties to the earlier registered).
    bool TryGetBest(ToiletsComplex*& complex) const;

    // --- fight tutorial -------------------------------------------------------------------------
    void DownloadFightingTutorialData();
    void SaveFightingTutorialData();
    // True (and stored) the first time; false ever after.
    bool TryAppearFightingTutorial();
    bool FightingTutorialAppeared() const { return _fightingTutorialAppeared; }

    // Read-only views, for tests and debug displays.
    const std::vector<engine::Handle<TableBase>>& Tables() const { return _tablesList; }
    const std::vector<engine::Handle<ResourceConverter>>& ResourceConverters() const { return _resourceConverters; }
    const std::vector<engine::Handle<ResourceSpawner>>& ResourceSpawners() const { return _resourceSpawners; }
    const std::vector<engine::Handle<CustomerBase>>& SeatWaiterCustomers() const { return _seatWaiterCustomersList; }
    const std::vector<engine::Handle<CustomerBase>>& AngryCustomers() const { return _angryCustomersList; }
    const std::vector<engine::Handle<ToiletsComplex>>& ToiletsComplexes() const { return _toiletsComplexList; }

private:
    friend struct BarManagerFields;

    std::vector<engine::Handle<DishWasher>> _dishwashersList;
    std::vector<engine::Handle<TrashBin>> _trashbinsList;
    std::vector<engine::Handle<ResourceSpawner>> _resourceSpawners;
    std::vector<engine::Handle<ResourceConverter>> _resourceConverters;
    std::vector<engine::Handle<TableBase>> _tablesList;
    std::vector<engine::Handle<CustomerBase>> _seatWaiterCustomersList;
    std::vector<NeedabilityCalculator> _needabilityCalculatorList;
    std::vector<engine::Handle<CustomerBase>> _angryCustomersList;
    std::vector<engine::Handle<Bodyguard>> _bodyguardsList;
    std::vector<engine::Handle<ToiletsComplex>> _toiletsComplexList;
    std::string _fightingTutorialDataKey = kFightingTutorialDataKey;
    bool _fightingTutorialAppeared = false;
};

}  // namespace barkeep
