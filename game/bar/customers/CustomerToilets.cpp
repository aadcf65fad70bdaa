// The customer's toilets branch: choosing a complex, the line, the toilet, and what happens when
// patience runs out in the line (a fight, or relieving itself beside the line and leaving).

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/queue/QueueCustomer.h"
#include "game/bar/toilets/Toilet.h"
#include "game/bar/toilets/ToiletsComplex.h"

namespace barkeep {

namespace {
// Takes a customer through a toilets visit, from joining a line to leaving the bar.
// TryGoToiletsComplex joins the line and restarts patience; at the front, FindAvailableToilet
// either gets a toilet or registers the customer as a waiter, and both routes meet in UseToilet.
// If patience runs out first, PatienceTimeIsUp takes the customer out of the line and chooses
// between a fight and relieving itself nearby. Each branch gives up its place in the complex's
// lists before going on, so the complex does not serve someone who has left.
constexpr const char* kToiletSit = "ToiletSit";
constexpr const char* kGebineba = "Gebineba";
constexpr float kDefaultLayerTime = -1.0f;
// A point beside the line that the mesh cannot reach is given up after this long, so the
// customer relieves itself where it got to instead of walking on for ever.
constexpr float kGebinebaWalkLimit = 4.0f;
}  // namespace

// Replaces the values set by the designer fields. The patience range is read when the customer
// joins a line, so a change does not affect one already waiting.
void CustomerBase::ConfigureToilets(const ToiletTiming& t) {
    _toiletProbability = t.toiletProbability;
    _moneyDropCountNearToiletsComplex.SetValue(t.moneyDropCount);
    _gebinebaSeconds = t.gebinebaSeconds;
    _toiletPatienceTimeRange = t.toiletPatienceTimeRange;
}

ToiletsComplex* CustomerBase::SelectedToiletsComplex() const { return _selectedToiletsComplex.Get(); }
Toilet* CustomerBase::SelectedToilet() const { return _selectedToilet.Get(); }

// --- joining a line ------------------------------------------------------------------------

bool CustomerBase::TryGoToiletsComplex() {
    // The upper bound is exclusive, so r runs from 0 to 100 and a probability of 100 always
    // passes.
    const int r = engine::Random::Range(0, 101);
    if (r > _toiletProbability) return false;
    BarManager* manager = BarManager::Instance();
    ToiletsComplex* complex = nullptr;
    if (!manager || !manager->TryGetBest(complex) || !complex) return false;
    QueueCustomer* queueCustomer = _queueCustomer.Get();
    if (!queueCustomer) {
        engine::Log::Error("Customer: no QueueCustomer to join the toilets line with", this);
        return false;
    }
    // The customer's state changes only after the complex and queue component are known to exist,
    // so a false return leaves it as it was.
    _selectedToiletsComplex = complex;
    _taskType = CustomerQueueTypes::Toilet;
    if (engine::SceneObject* opener = _doorOpenerObject.Get()) opener->SetActive(true);
    complex->JoinCustomerInQueue(queueCustomer);
    // StartStressing only sets a flag, so the timers are cleared by hand and patience in the line
    // starts from zero. The grace timer is left alone, as it is spent once per customer.
    _isStressing = false;
    _preStressPrepareTimer = 0.0f;
    _stressingTimer = 0.0f;
    // A range of 20 to 30 gives 20 to 29 whole seconds.
    _stressingTime =
        static_cast<float>(engine::Random::Range(_toiletPatienceTimeRange.x, _toiletPatienceTimeRange.y));
    StartStressing();
    return true;
}

// --- at the front --------------------------------------------------------------------------

void CustomerBase::FindAvailableToilet() {
    ToiletsComplex* complex = _selectedToiletsComplex.Get();
    if (!complex) {
        engine::Log::Error("Customer: at the front of a toilets line without a complex; leaving", this);
        ResetStressStats(false, false);
        ActionToFinishActing.Raise();
        LeaveBar(LeaveReason::Satisfied);
        return;
    }
    Toilet* toilet = complex->GetBestToilet();
    if (!toilet) {
        WaitToiletAvailableness();
        return;
    }
    _selectedToilet = toilet;
    UseToilet();
}

void CustomerBase::WaitToiletAvailableness() {
    // Keeps the customer from being listed twice as a waiter if the front of the line is handled
    // again while it waits.
    if (_waitingAvailableToilet) return;
    _waitingAvailableToilet = true;
    if (ToiletsComplex* complex = _selectedToiletsComplex.Get()) complex->AddToiletWaiterCustomer(this);
}

// The delayed counterpart of FindAvailableToilet: the toilet is handed over from outside, and the
// rest of the path is the same.
void CustomerBase::GiveToiletToCustomer(Toilet* toilet) {
    _selectedToilet = toilet;
    UseToilet();
}

void CustomerBase::UseToilet() {
    Toilet* toilet = _selectedToilet.Get();
    if (!toilet) {
        engine::Log::Error("Customer: asked to use a toilet but none is selected", this);
        return;
    }
    // Cleared for the direct route and the waiting one alike, so a customer who has a toilet is
    // not offered a second one.
    _waitingAvailableToilet = false;
    if (ToiletsComplex* complex = _selectedToiletsComplex.Get()) complex->RemoveToiletWaitercustomer(this);
    toilet->ReceiveCustomer(this, _moneyDropCountNearToiletsComplex.Value());
    ActionToFinishActing.Raise();
}

// --- on the toilet -------------------------------------------------------------------------

void CustomerBase::OnReachDestinationToToilet() {
    // Released before it got there (a long walk): it is already on its way out.
    if (Toilet* toilet = _selectedToilet.Get(); !toilet || toilet->Customer() != this) return;
    OnStartEnteringToilet();
}

void CustomerBase::OnStartEnteringToilet() {
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetBool(kToiletSit, true);
}

void CustomerBase::LeaveToilet() {
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetBool(kToiletSit, false);
    // Forgetting the toilet makes a late arrival callback fail its check, so the customer does not
    // sit down after it has left.
    _selectedToilet.Reset();
    LeaveBar(LeaveReason::Satisfied);
}

// The complex keeps the line and the toilet waiters in separate lists, and the customer may be in
// both, so it is removed from each.
void CustomerBase::OnLeaveToiletsComplexQueue() {
    _waitingAvailableToilet = false;
    ToiletsComplex* complex = _selectedToiletsComplex.Get();
    if (!complex) return;
    complex->RemoveCustomerFromQueueList(this);
    complex->RemoveToiletWaitercustomer(this);
}

// --- patience ran out in the line ------------------------------------------------------------

void CustomerBase::FailQueueInToilet() {
    OnLeaveToiletsComplexQueue();
    // Full anger is passed, so the timers are cleared but the colour does not fade back to calm.
    ResetStressStats(true, false);
    if (QueueCustomer* queueCustomer = _queueCustomer.Get()) queueCustomer->EjectFromQueue();
}

void CustomerBase::PatienceTimeIsUp() {
    // This customer leaves the line before an opponent is sought among those connected with the
    // complex.
    FailQueueInToilet();
    const int r = engine::Random::Range(0, 2);
    CustomerBase* opponent = nullptr;
    int index = 0;
    const bool found = TryFindOpponentForFighting_Toilet(opponent, index);
    // A fight needs both a draw of 0 and an opponent, so at most about half of these cases end in
    // one. The rest go to relieve themselves.
    if (r == 1 || !found || !opponent) {
        GoToGebinebaPoint();
        return;
    }
    // The opponent is pulled out too, before the fight starts, so that it gives up its place and
    // its patience count stops.
    opponent->FailQueueInToilet();
    StartToiletFight(opponent);
}

bool CustomerBase::TryFindOpponentForFighting_Toilet(CustomerBase*& opponent, int& index) {
    opponent = nullptr;
    index = 0;
    ToiletsComplex* complex = _selectedToiletsComplex.Get();
    if (!complex) return false;
    opponent = complex->TryGetTargetCustomerForFighting(this);
    return opponent != nullptr;
}

// The fight at the complex's fighting point: the same fight operations as at a table, the
// initiator on the spot nearer to it, the opponent on the other.
void CustomerBase::StartToiletFight(CustomerBase* opponent) {
    ToiletsComplex* complex = _selectedToiletsComplex.Get();
    FightingPoint* point = complex ? complex->GetFightingPoint() : nullptr;
    if (!point || !opponent) {
        engine::Log::Error("Customer: the toilets have no fighting point; both customers leave angry", this);
        // Without a point neither can fight, and both are already out of the line, so each is made
        // angry and sent out. The null check covers a missing opponent.
        for (CustomerBase* fighter : {this, opponent}) {
            if (!fighter) continue;
            fighter->_isAngry = true;
            fighter->SetAngriness(1.0f);
            fighter->PlayParticle(fighter->_madParticle.Get());
            fighter->LeaveBar(LeaveReason::Angry);
        }
        return;
    }
    // Set before the opponent is told, because ReceiveFightingFromSomeone copies the point from
    // this customer.
    ActiveFightingPoint_ = point;
    _opponentCustomer = opponent;
    int otherIndex = 1;
    // Picks this customer's spot, which StartFighting walks to, and yields the other index for the
    // opponent: on spot 0 here, the opponent gets spot 1.
    TakeFightingSpot(point, otherIndex);
    StartFighting();
    opponent->ReceiveFightingFromSomeone(this, point->GetFightingPosition(otherIndex));
}

// --- relieving beside the line ---------------------------------------------------------------

void CustomerBase::GoToGebinebaPoint() {
    QueueCustomer* queueCustomer = _queueCustomer.Get();
    if (!queueCustomer || !GetObject().ActiveInHierarchy()) {
        LeaveBar(LeaveReason::Angry);
        return;
    }
    // The two flags make arrival a one-time event: _relieving allows it, and _reachedGebineba
    // shuts it off after the first call.
    _relieving = true;
    _reachedGebineba = false;
    const engine::Transform& t = GetTransform();
    // One unit to the right and one behind. Standing at the origin, facing +Z with +X to the
    // right, the customer goes to (1, 0, -1) and ends turned 90 degrees from its heading.
    const glm::vec3 point = t.Position() + t.Right() - t.Forward();
    const glm::vec3 angles = t.EulerAngles() + glm::vec3(0.0f, 90.0f, 0.0f);
    engine::Handle<CustomerBase> self(this);
    queueCustomer->GoToDestination(point, angles, true, [self] {
        if (CustomerBase* c = self.Get()) c->OnReachGebinebaPoint();
    });
    // Started together with the walk; whichever finishes first triggers the arrival.
    StartRoutine(GebinebaWalkLimit());
}

engine::Routine CustomerBase::GebinebaWalkLimit() {
    co_await engine::WaitSeconds{kGebinebaWalkLimit};
    // After a normal arrival the flag is already set, so the limit passes without effect.
    if (!_reachedGebineba) OnReachGebinebaPoint();
}

void CustomerBase::OnReachGebinebaPoint() {
    if (_reachedGebineba || !_relieving) return;
    _reachedGebineba = true;
    if (CharAnimatorManager* animator = AnimatorManager()) {
        // The angry and fighting layers come down so that they do not play over the relieving
        // pose.
        animator->RaiseDownLayer(ANGRY_LAYER, kDefaultLayerTime);
        animator->RaiseDownLayer(FIGHTING_LAYER, kDefaultLayerTime);
        animator->SetBool(kGebineba, true);
    }
    PlayParticle(_gebinebaParticle.Get());
    // An inactive object is not given a routine, so the wait is skipped and the customer leaves at
    // once.
    if (GetObject().ActiveInHierarchy())
        StartRoutine(GebinebaRoutine());
    else
        LeaveBar(LeaveReason::Angry);
}

// Holds the pose for the configured time, then undoes the animation and particles before the
// customer walks off, so neither follows it to the exit.
engine::Routine CustomerBase::GebinebaRoutine() {
    co_await engine::WaitSeconds{_gebinebaSeconds};
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetBool(kGebineba, false);
    if (engine::render::ParticleSystem* particle = _gebinebaParticle.Get()) particle->Stop();
    _relieving = false;
    LeaveBar(LeaveReason::Angry);
}

}  // namespace barkeep
