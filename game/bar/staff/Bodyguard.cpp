/*
 * Runs a bodyguard's round trip from resting point to angry customer, to the take point and back.
 * ReceiveTask starts the approach, OnUpdate keeps it going, and ReceiveCustomer turns it into a
 * carrying walk that ends in DropCarried. Finished and abandoned tasks alike end in CancelTask,
 * which clears the state, sends the bodyguard home and asks the manager for more work.
 * _goingToCustomer marks the approach only, while _targetCustomer stays set until CancelTask.
 */
#include "game/bar/staff/Bodyguard.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/GlobalAngryPointsManager.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/queue/TurnTween.h"
#include "game/framework/movement/DestinationControllers.h"

namespace barkeep {

namespace {
constexpr const char* kTaking = "Taking";
}  // namespace

void Bodyguard::OnCreate() {
    if (!_controller) _controller = GetComponent<CharacterControllerDestinationBase>();
    SetCollider(false);
}

void Bodyguard::OnEnable() {
    if (BarManager* manager = BarManager::Instance()) manager->RegisterBodyguard(this);
}

void Bodyguard::OnDisable() {
    if (BarManager* manager = BarManager::Instance()) manager->UnregisterBodyguard(this);
}

void Bodyguard::OnStart() {
    CustomerKickerBase::OnStart();
    _restingPoint = GetTransform().Position();
    _restingPointRotation = GetTransform().EulerAngles();
}

// Does nothing while carrying, so the walk to the take point is not redirected. During the
// approach a new destination is given only once the controller has stopped: if the customer moves
// from x = 4 to x = 6 meanwhile, the bodyguard first reaches 4, then sets out for 6.
void Bodyguard::OnUpdate() {
    if (!_goingToCustomer) return;
    CustomerBase* target = _targetCustomer.Get();
    if (!target || target->AllKickReceived()) {
        CancelTask();
        return;
    }
    CharacterControllerDestinationBase* controller = _controller.Get();
    if (controller && !controller->IsMoving()) GoTo(target->GetTransform().Position());
}

CustomerBase* Bodyguard::TargetCustomer() const { return _targetCustomer.Get(); }

// Stays true during carrying as long as the target exists, whereas IsTargeting is false from the
// pick-up on.
bool Bodyguard::InWorking() const { return _targetCustomer.IsAlive(); }

size_t Bodyguard::CarriedCount() const {
    size_t n = 0;
    for (const auto& h : _takedCustomersList) n += h.IsAlive() ? 1 : 0;
    return n;
}

bool Bodyguard::IsTargeting(const CustomerBase* customer) const {
    return customer && _goingToCustomer && _targetCustomer.Get() == customer;
}

void Bodyguard::SetCollider(bool on) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(on);
}

engine::Transform* Bodyguard::CarrySpot(int index) const {
    engine::Transform* parent = _customerCarryPointsParent.Get();
    if (!parent) return nullptr;
    const auto& spots = parent->Children();
    if (spots.empty()) return parent;
    // An index past the end falls back to the last spot: with a single child, index 1 becomes 0
    // and both customers share it.
    return spots[std::min(static_cast<size_t>(index), spots.size() - 1)];
}

void Bodyguard::GoTo(const glm::vec3& position, std::function<void()> onReach) {
    CharacterControllerDestinationBase* controller = _controller.Get();
    if (!controller) {
        engine::Log::Warning("Bodyguard: no destination controller to walk with", this);
        return;
    }
    // A turn still running from the last rest would go on rotating the bodyguard while it walks.
    if (_restTurn.IsActive()) _restTurn.Kill();
    _restTurn = {};
    controller->SetDestination(position, std::move(onReach));
}

void Bodyguard::ReceiveTask(CustomerBase* customer) {
    if (!customer) return;
    _targetCustomer = customer;
    customer->ReceiveBodyguard();
    _goingToCustomer = true;
    _carrying = false;
    SetCollider(true);
    GoTo(customer->GetTransform().Position());
}

void Bodyguard::Act() {
    if (CharAnimatorManager* animator = Animator()) {
        animator->RaiseUpLayer(_carryAnimLayer, -1.0f);
        animator->SetBool(kTaking, true);
    }
}

void Bodyguard::ReceiveCustomer(CustomerBase* customer, bool isFirst) {
    if (!customer) return;
    _goingToCustomer = false;
    _carrying = true;
    customer->JumpOnBodyguardHand(CarrySpot(isFirst ? 0 : 1));
    _takedCustomersList.emplace_back(customer);
    customer->AngrinessHalfer();
    // The opponent only joins the list; the walk belongs to the first customer, and DropCarried
    // reads the list when that walk ends.
    if (!isFirst) return;
    // With the collider off, the bodyguard sets off no other kick zone on its way.
    SetCollider(false);
    const GlobalAngryPointsManager* points = GlobalAngryPointsManager::Instance();
    const engine::Transform* take = points ? points->AngryCustomersTakePoint() : nullptr;
    if (!take) {
        engine::Log::Error("Bodyguard: no take point to carry angry customers to; dropping them here", this);
        DropCarried();
        return;
    }
    // The walk may outlast the bodyguard, so the callback holds a handle and not a bare pointer.
    engine::Handle<Bodyguard> self(this);
    GoTo(take->Position(), [self] {
        if (Bodyguard* b = self.Get()) b->DropCarried();
    });
}

void Bodyguard::DropCarried() {
    int i = 1;
    for (const auto& h : _takedCustomersList)
        if (CustomerBase* c = h.Get()) c->JumpOutFromBodyguardHand(kDropInterval * static_cast<float>(i++));
    CancelTask();
}

void Bodyguard::CancelTask() {
    _targetCustomer.Reset();
    _goingToCustomer = false;
    _carrying = false;
    _takedCustomersList.clear();
    SetCollider(false);
    if (CharAnimatorManager* animator = Animator()) {
        animator->RaiseDownLayer(_carryAnimLayer, -1.0f);
        animator->SetBool(kTaking, false);
    }
    engine::Handle<Bodyguard> self(this);
    GoTo(_restingPoint, [self] {
        Bodyguard* b = self.Get();
        // A new task may have come in by now, and then the bodyguard must not turn to its resting
        // pose.
        if (!b || b->_goingToCustomer) return;
        b->_restTurn = TurnTo(b->GetTransform(), RotationFromEuler(b->_restingPointRotation), kRestTurnSeconds);
    });
    // Has to stay last: the manager may give a new task within this call, and the resets and the
    // walk home above would overwrite it.
    if (BarManager* manager = BarManager::Instance()) manager->FindAngryCustomerForBodyguard(this);
}

void Bodyguard::Configure(const Setup& s) {
    _controller = s.controller;
    _collider = s.collider;
    _customerCarryPointsParent = s.carryPointsParent;
    _carryAnimLayer = s.carryAnimLayer;
    // A newly set collider takes the state of the current task: on during an approach, off
    // otherwise.
    SetCollider(_goingToCustomer);
}

struct BodyguardFields {
    static void Describe(engine::ClassBuilder<Bodyguard>& c) {
        c.Field("_controller", &Bodyguard::_controller);
        c.Field("_collider", &Bodyguard::_collider);
        c.Field("_carryAnimLayer", &Bodyguard::_carryAnimLayer, 1);
        c.Field("_customerCarryPointsParent", &Bodyguard::_customerCarryPointsParent);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Bodyguard, CustomerKickerBase>("Bodyguard", &BodyguardFields::Describe), true);
}  // namespace

}  // namespace barkeep
