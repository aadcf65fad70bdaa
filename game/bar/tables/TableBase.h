#pragma once
// A table: seats (one per child of _seatsParent, in child order), a service zone, a money stack,
// a request bar and its broken and repair presentation. While carriers stand in the zone, every
// _actionTime seconds the table serves one requested drink from a carrier's tray (carriers by
// Priority, highest first, then order of entry) or, only when no drink could be served, hands
// one used glass to a carrier. A broken table (NeedsRepair) is repaired by a repairman working
// in its zone for _repairTime after a _prepareRepairTime pause; a repairman who leaves halfway
// stops the count, which resumes when one comes back.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/resourcing/CarrierZoneMembers.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

class BarResource;
class CustomerBase;
class FightingPoint;
class MultiColumnResourceStack;
class RepairmanBase;
class RequestBarForTable;
class ResourceCarrierAssistant;
class ResourceObject;
class SeatBase;
class TableRepairDisplay;
class TableStateChanger;

class TableBase : public engine::Component {
public:
    // A delivered drink reached its seat and the customer starts drinking.
    engine::Event<> ResourceReceived;
    // A used glass has landed on the table.
    engine::Event<> DirtyResourceReceived;
    // A used glass has been handed to a carrier.
    engine::Event<> DirtyResourceGave;
    // Shared by all tables: one used glass was taken from some table; some table was repaired.
    static engine::Event<>& TableCleaned();
    static engine::Event<>& TableRepaired();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    glm::vec3 TriggerPoint() const;
    engine::Transform* OtherAngryCustomerStandPoint() const { return _otherAngryCustomerStandPoint.Get(); }
    bool NeedsRepair() const { return _needsRepair; }
    // The break routine runs: the blow has landed and the broken look is about to show.
    bool IsBreaking() const { return _breaking; }
    FightingPoint* GetFightingPoint() const;
    const std::vector<engine::Handle<SeatBase>>& Seats() const { return _seatsList; }
    RequestBarForTable* RequestBar() const;
    MultiColumnResourceStack* MoneyStack() const;
    const CarrierZoneMembers& Carriers() const { return _resourceCarriersList; }
    RepairmanBase* WorkingRepairman() const;
    float ActionTimer() const { return _actionTimer; }
    float RepairTimer() const { return _repairTimer; }
    BoolReference& CanInteract() { return _canInteract; }

    SeatBase* GetAvailableSeatForCustomer() const;
    void ReceiveDrinkRequest(BarResource* drink);
    void RemoveDrinkRequest(BarResource* drink);
    void ReceiveMoney(ResourceObject* money);
    void FailAllSeats(SeatBase* initiator);
    // Sound, a pause for the blow, one more frame, then broken: NeedsRepair, broken look, effect.
    void BreakTable();
    void RepairTable();
    void SetAllSeatAvailableAfterFightingEnd();
    CustomerBase* TryGetTargetCustomerForFighting(CustomerBase* requester) const;

    // For assistants.
    float GetNeedabilityScoreForDrinks() const;
    float GetNeedabilityScoreForCleanUp() const;
    BarResource* GetMostNeededResource() const;
    int GetRequestedResourceCount(const barkeep::Resource* resource) const;
    bool CanReceiveResourceFromAssistant(const ResourceCarrierBase* carrier) const;
    bool TableHasDirtyResources() const;
    void SetTargetedAssistantForDrinks(ResourceCarrierAssistant* assistant);
    void SetTargetedAssistantForCleanUp(ResourceCarrierAssistant* assistant);

    // One processing step as the action timer runs it (exposed for tools and tests).
    void StartProcessing();

    struct Setup {
        engine::Transform* seatsParent = nullptr;
        SimpleTrigger* trigger = nullptr;
        engine::Transform* assistantPoint = nullptr;
        RequestBarForTable* requestBar = nullptr;
        TableStateChanger* stateChanger = nullptr;
        TableRepairDisplay* repairDisplay = nullptr;
        MultiColumnResourceStack* moneyStack = nullptr;
        FightingPoint* fightingPoint = nullptr;
        float actionTime = 0.5f;
        float delayOnBrokeForAnimations = 0.0f;
        float prepareRepairTime = 0.0f;
        float repairTime = 1.0f;
        std::string brokeSoundKey;
    };
    void Configure(const Setup& setup);
    void SetFightingPoint(FightingPoint* point);

private:
    friend struct TableBaseFields;
    void OnZoneEnter(engine::SceneObject* object);
    void OnZoneExit(engine::SceneObject* object);
    void ChooseWorkingRepairman();
    void TryStartProcessing();
    bool TryReceiveResource();
    bool TryCleanTable();
    void TryRepairTable();
    engine::Routine BreakRoutine();

    engine::Handle<FightingPoint> FightingPoint_;
    BoolReference _canInteract{true};
    engine::Handle<TableStateChanger> _tableStateChanger;
    engine::TransformRef _seatsParent;
    std::vector<engine::Handle<SeatBase>> _seatsList;
    engine::Handle<RequestBarForTable> _requestBarForTable;
    engine::Handle<TableRepairDisplay> _repairDisplay;
    engine::TransformRef _otherAngryCustomerStandPoint;
    engine::Handle<SimpleTrigger> _simpleTrigger;
    engine::TransformRef _assistantPoint;
    CarrierZoneMembers _resourceCarriersList;
    std::vector<engine::Handle<RepairmanBase>> _tableRepairmanList;
    engine::Handle<RepairmanBase> _tableRepairman;
    float _actionTime = 0.5f;
    float _actionTimer = 0.0f;
    engine::Handle<MultiColumnResourceStack> _moneyStack;
    std::string _brokeSoundKey;
    engine::Handle<engine::render::ParticleSystem> _brokeParticle;
    engine::Handle<engine::render::ParticleSystem> _repairCompleteParticle;
    float _delayOnBrokeForAnimations = 0.0f;
    engine::WaitSeconds _breakWait;
    float _prepareRepairTime = 0.0f;
    float _prepareRepairTimer = 0.0f;
    float _repairTime = 1.0f;
    float _repairTimer = 0.0f;
    engine::Handle<ResourceCarrierBase> _targetedCarrierAssistantForDrinks;
    engine::Handle<ResourceCarrierBase> _targetedCarrierAssistantForCleanUp;
    bool _needsRepair = false;
    bool _breaking = false;
    engine::EventToken _enterToken;
    engine::EventToken _exitToken;
};

class BarTable : public TableBase {};

}  // namespace barkeep
