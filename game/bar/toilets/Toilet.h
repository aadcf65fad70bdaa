#pragma once
// One toilet of a ToiletsComplex.
//
// Free (no customer, uses left) -> occupied: the customer given the toilet walks to _sitPoint
// and sits ("ToiletSit"); _sitDuration after it was given the toilet (walking included) it is
// released and sent to the exit, and one use is spent. With uses left the toilet goes to the
// longest-waiting customer of the complex; with none it is dirty and shows its timer at 0.
// A dirty toilet is cleaned by repairmen standing in its zone (_simpleTrigger): while at least
// one is there the count runs and fills the timer; a repairman leaving halfway pauses it, and it
// resumes where it was. Cleaned, it draws a new number of uses and serves a waiting customer.
// The number of uses is drawn from _reusableCountMinMax (both ends included) on the first frame.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"

namespace barkeep {

class CustomerBase;
class RepairmanBase;
class SimpleTrigger;
class ToiletsComplex;
class UI_TimerView;

class Toilet : public engine::Component {
public:
    // Raised by every toilet when a customer is given it, and when it has been cleaned.
    static engine::Event<Toilet*>& ToiletUsed();
    static engine::Event<Toilet*>& ToiletCleaned();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    void Initialize(ToiletsComplex* complex);
    // Nothing when occupied. Otherwise the customer takes the toilet: its patience stops, it
    // leaves the complex's list, walks to the sit point, and `moneyCount` money objects drop
    // onto the line's money stack.
    void ReceiveCustomer(CustomerBase* customer, int moneyCount);
    // One use spent; the customer leaves; the toilet goes to a waiting customer or is dirty.
    void ReleaseCustomer();
    // Hides the timer, draws new uses and serves a waiting customer.
    void Clean();
    // Back to free with a fresh number of uses (no customer, count 0, timer hidden).
    void ResetToilet();
    // Offers the toilet to the longest-waiting customer of the complex.
    bool TryReceiveWaiterCustomer();

    bool HasCustomer() const { return _hasCustomer; }
    bool IsDirty() const { return _reusableCount <= 0; }
    engine::Transform* SitPoint() const { return _sitPoint.Get(); }
    CustomerBase* Customer() const;
    int ReusableCount() const { return _reusableCount; }
    float DurationTimer() const { return _durationTimer; }
    ToiletsComplex* OwnerComplex() const;
    size_t RepairmenInZone() const { return _workersList.size(); }
    SimpleTrigger* CleaningZone() const;

    struct Setup {
        engine::Transform* sitPoint = nullptr;
        float sitDuration = 5.0f;
        glm::ivec2 reusableCountMinMax{3, 5};
        UI_TimerView* timerView = nullptr;
        SimpleTrigger* trigger = nullptr;
        float cleanDuration = 2.0f;
    };
    // For toilets built in code; call before the object is enabled.
    void Configure(const Setup& setup);

private:
    friend struct ToiletsFields;
    void OnZoneEnter(engine::SceneObject* object);
    void OnZoneExit(engine::SceneObject* object);
    void CountUse();
    void CountCleaning();
    int DrawReusableCount() const;

    engine::TransformRef _sitPoint;
    float _sitDuration = 5.0f;
    glm::ivec2 _reusableCountMinMax{3, 5};
    engine::Handle<UI_TimerView> _timerView;
    engine::Handle<SimpleTrigger> _simpleTrigger;
    float _cleanDuration = 2.0f;

    std::vector<engine::Handle<RepairmanBase>> _workersList;
    engine::Handle<CustomerBase> _customer;
    bool _hasCustomer = false;  // also when the customer's object went while on the toilet
    float _durationTimer = 0.0f;
    int _reusableCount = 0;
    bool _countDrawn = false;
    engine::Handle<ToiletsComplex> _ownerComplex;
    engine::EventToken _enterToken;
    engine::EventToken _exitToken;
};

}  // namespace barkeep
