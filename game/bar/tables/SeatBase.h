#pragma once
// A seat at a table. Its state machine (SeatStates) is driven by the customer, the owning table
// and the bar manager:
//   Locked -> Available                   the owning table's first frame
//   Available (IsAvailable) -> ReceivingCustomer   a customer is given the seat
//   ReceivingCustomer -> HasCustomer      the customer has sat down
//   HasCustomer / Available with a customer -> Dirty   the customer finished a drink
//   Dirty -> Available                    a carrier took the used glass
//   any -> Blocked                        the table failed
//   any -> Available                      the table is repaired, or a fight at it ended
// A new customer gets the seat only while IsAvailable: Available, nobody on it, owned by a table
// that is not broken.
// A seat whose customer is destroyed lets go of it on its next update: the request is removed,
// a glass at the seat is left as a used glass for a carrier (the seat frees once it is taken),
// otherwise the seat is Available at once and offered to a waiting customer.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/tween/Tween.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

class BarResource;
class BarResourceObject;
class CustomerBase;
class TableBase;

class SeatBase : public engine::Component {
public:
    enum class SeatStates : int32_t {
        Locked = 0,
        Available = 1,
        ReceivingCustomer = 2,
        HasCustomer = 3,
        Blocked = 4,
        Dirty = 5,
    };

    // The seat waits for its requested drink.
    bool NeedsResource = false;

    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    bool IsAvailable() const;
    bool IsDirty() const;
    engine::Transform* SeatPoint() const { return _seatPoint.Get(); }
    BarResource* RequestedDrink() const;
    TableBase* OwnerTable() const;
    CustomerBase* Customer() const;
    SeatStates SeatState() const { return _seatState; }
    BarResourceObject* ResourceObject() const;

    // Owner set, Available, then offered to a waiting customer.
    void InitializeSeat(TableBase* table);
    void SetSeatAvailable();
    void CheckOnAvailableForWaiterCustomer();
    void ReceiveCustomer(CustomerBase* customer);
    void FinishReceivingCustomer();
    void ReceiveDrinkRequest(BarResource* drink);
    void RemoveDrinkRequest();
    // A delivered drink: attached to the holder, the request removed, then a rotate-and-jump into
    // place and a 0.2 s pause; at its end the customer starts drinking and the table raises
    // ResourceReceived.
    void ReceiveResource(BarResourceObject* glass);
    // The customer leaves its glass: Dirty, the same move into place; at its end the arrow delay
    // starts and the table raises DirtyResourceReceived. A glass taken off the seat before that
    // (cleaning, a failed table) is reported as it goes, so each used glass is reported once.
    void MakeDirtyAndReturnResourceToTable();
    void FailRequest(bool isInitiator);
    void TryFailRequest();
    // Gives out the used glass: arrow hidden, glass cleared, Available, offered to a waiter.
    bool CleanSeat(BarResourceObject*& glass);
    void RepairSeat();
    void EjectCustomer();
    // The glass is no longer at the seat (its customer gave it back to its pool): the seat
    // forgets it. Nothing for another glass.
    void ForgetResourceObject(const BarResourceObject* glass);
    void AppearArrowOnDirtyResource(bool appear);
    CustomerBase* TryGetCustomerForFighting(CustomerBase* requester) const;
    engine::Transform* GetResourceTransform() const;

    float GetNeedabilityScoreForDrinks() const;
    float GetNeedabilityScoreForCleanUp() const;

    struct Setup {
        engine::Transform* seatPoint = nullptr;
        engine::Transform* resourceObjectHolder = nullptr;
        ObjectJumpTweenSettings jump;
        float delayForArrowAppearOnDirty = 0.0f;
    };
    void Configure(const Setup& setup);

private:
    friend struct SeatBaseFields;
    static constexpr float kSettleSeconds = 0.2f;
    // Attaches the glass to the holder and plays the rotate-and-jump plus pause; `onComplete`
    // runs at its end (at once when no tween system runs). Returns the sequence.
    engine::tween::Tween MoveGlassIntoPlace(BarResourceObject& glass, std::function<void()> onComplete);
    void StopArrowDelay();
    engine::Routine ArrowDelay();
    void ReleaseGoneCustomer();
    // Raises the table's DirtyResourceReceived for the used glass at the seat, once.
    void ReportDirtyLanding();

    engine::TransformRef _seatPoint;
    engine::TransformRef _resourceObjectHolder;
    ObjectJumpTweenSettings _resourceReceiveJumpSettings;
    float _delayForArrowAppearOnDirty = 0.0f;

    engine::Handle<BarResource> _requestedDrink;
    engine::Handle<BarResourceObject> _resourceObject;
    engine::WaitSeconds _arrowDelayWait;
    engine::RoutineHandle _arrowDelayRoutine;
    SeatStates _seatState = SeatStates::Locked;
    engine::Handle<TableBase> _ownerTable;
    engine::Handle<CustomerBase> _customer;
    engine::tween::Tween _resourceReceivingSequence;
    // A used glass is at the seat and DirtyResourceReceived has not been raised for it yet.
    bool _dirtyLandingPending = false;
};

class BarTableSeat : public SeatBase {};

}  // namespace barkeep
