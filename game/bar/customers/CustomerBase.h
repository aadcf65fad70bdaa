#pragma once
// One customer's behaviour (the scenes use BarCustomer, which adds nothing).
//
// Main flow: in the entrance line until it is the front; at the front it asks the BarManager for
// a free seat, or waits there with its alert shown (holding up the line) until the manager hands
// it one; it walks to the seat, sits down (agent off, "Sit"), orders a drink the bar can make
// (after any used glass at its seat is gone) and starts to lose patience: a calm period, a
// grace spent once per customer (_extraTimeForStressing), then the visible count that colours it
// ("_Angriness" 0..1). The served glass jumps into its hand, money drops onto the table's money
// stack one object at a time, and after _drinkingTime the used glass goes back to the table.
// Then it orders again (chance and total) or gets up: after more than one drink it leaves drunk,
// otherwise it tries the toilets and else leaves through the exit.
//
// Toilets (CustomerToilets.cpp): after a single drink it may join the least crowded toilets
// complex's line with a fresh patience count; at the front it takes the best toilet or waits for
// one; on the toilet ("ToiletSit") it drops money on the line's stack and leaves when released.
// Patience running out in that line ends in a fight with another calm customer of the line or
// in relieving itself beside the line ("Gebineba"), then it leaves.
//
// Patience run out (CompleteStressing) at a table: the customer fights another seated customer of
// its table half of the time (when there is one), else breaks the table; either way the table
// fails and its other seated customers run away. A customer that broke its table stamps about,
// runs to two or three random points of the bar, breaks another table and leaves. Angry
// customers are calmed by kicks: a kicker (the player's slapper, or a bodyguard sent for it)
// entering the customer's kick zone counts a kick for it and its fight opponent; once the count
// reaches its limit the anger ends and the customer leaves (a bodyguard carries it out).
// The toilets branch hooks in through TryGoToiletsComplex / FindAvailableToilet and
// PatienceTimeIsUp (patience ran out in a toilets line), and joins the fight operations here.
//
// Every frame: the patience count, then the drinking count. Nothing of a customer is saved.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Ease.h"
#include "engine/serialize/DesignerEvent.h"
#include "engine/tween/Tween.h"
#include "game/bar/fighting/FightCamera.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"
#include "game/framework/values/ValueReference.h"

namespace engine::nav {
class NavMeshAgent;
}
namespace engine::render {
class ParticleSystem;
class PrimitiveCharacter;
}  // namespace engine::render

namespace barkeep {

class BarResource;
class CharAnimatorManager;
class CustomerKickerBase;
class FightingPoint;
class SimpleTrigger;
class TableBase;
class UI_TimerView;
class CustomerAlertBox;
class QueueCustomer;
class SeatBase;
class Toilet;
class ToiletsComplex;

class CustomerBase : public engine::Component {
public:
    enum class CustomerQueueTypes : int { Bar = 0, Toilet = 1 };

    static constexpr int DRINKING_LAYER = 1;
    static constexpr int ANGRY_LAYER = 2;
    static constexpr int FIGHTING_LAYER = 3;
    static constexpr int HIT_FROM_KICKER_LAYER = 4;
    static constexpr int DRUNK_LAYER = 5;

    // Why a customer set off for the exit (for counters and summaries).
    enum class LeaveReason : int { Satisfied = 0, Drunk = 1, Angry = 2, RanAway = 3, NoDrinks = 4 };
    // Raised by every customer when it asks to be walked out.
    static engine::Event<CustomerBase*, LeaveReason>& CustomerLeaving();
    // Raised by every customer when a served glass has reached it and it starts drinking.
    static engine::Event<CustomerBase*>& DrinkStarted();

    // The customer has finished acting in its line (the line moves on).
    engine::Event<> ActionToFinishActing;
    // Asks to be walked to the exit.
    engine::Event<> ActionToGoExit;
    // Asks to be walked to a point (turning to its rotation when asked), with a call on arrival.
    engine::Event<engine::Transform*, bool, std::function<void()>> ActionToGoDestination;

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroyRequested() override;

    // --- main flow ----------------------------------------------------------------------
    // Called by the line when this customer is its front.
    virtual void StartActing();
    void FindAvailableSeat();
    // Once: marks the customer as waiting, lists it with the BarManager and shows the alert.
    void WaitSeatAvailableness();
    void GiveSeatToCustomer(SeatBase* seat);
    // The selected seat is taken: the seat receives the customer, the alert hides, the line
    // moves on and the customer walks there.
    virtual void StartUsingSeat();
    // Arrived at the seat: "Sit", agent off, onto the seat point; ordering starts when the sit
    // sequence completes and the seat is still receiving this customer.
    void SitOnChair();
    // Starts the ordering routine (waits while the seat holds a used glass).
    void RequestDrink();
    // The served glass has landed at the seat.
    virtual void StartDrinking();
    void DropMoneyNearTable();
    int GetFixedMoney(int index) const;
    void FinishDrinking();
    void FailDrinking();
    void ResetDrinkingStats();
    void CancelDrinkingAnimation();
    void CancelSittingAnimation();
    void StartStressing();
    void CancelStressing(bool missStressMaterialReset);
    void ResetStressStats(bool isFullAngry, bool missStressMaterialReset);
    // Urgency of this customer's wait for assistants: 0 unless stressing; otherwise
    // x = (calm count + patience count) / (calm time + patience time), and 0 once x reaches the
    // limiter. A zero denominator gives 0.
    float GetNeedabilityScore() const;

    // --- anger, fights and kicks (CustomerAnger.cpp, CustomerFighting.cpp, CustomerKicks.cpp) ---
    // Raised by every customer that starts a fight (the initiator), and by every customer that
    // breaks a table.
    static engine::Event<CustomerBase*>& FightStarted();
    static engine::Event<CustomerBase*>& TableBrokenByCustomer();
    // The point a lone angry customer runs to next (nothing in the game listens).
    engine::Event<glm::vec3> ActionOnCustomerChangedAngryPoint;

    // Patience ran out: at a table, fight or break the table, and fail it; in a toilets line,
    // PatienceTimeIsUp.
    virtual void CompleteStressing();
    // The toilets' branch of patience running out (the toilets build it; until then the
    // customer leaves the line angry).
    virtual void PatienceTimeIsUp();
    // "BrokeTable", the seat's table breaks, agent on, then the angry routine (a pause, the kick
    // zone on, then the run between random points).
    void BreakTable();
    // The table failed while the customer sat at it: stops drinking and patience, shows the
    // scare effect, waits 1 s, stands up and asks to be walked out.
    virtual void RunFromTable();
    // Takes one spot of the active fighting point (the nearer one) and finds the table's first
    // seated customer that may fight. False without an opponent.
    bool TryFindOpponentForFighting_Table(CustomerBase*& opponent, int& index);
    // Takes the spot of `point` nearer to this customer as its own; `otherIndex` is the index of
    // the spot left for the opponent. The toilets use it to start their fights the same way.
    engine::Transform* TakeFightingSpot(FightingPoint* point, int& otherIndex);
    // The initiator: the fighting point is in a fight; walks to its spot.
    void StartFighting();
    // The opponent: angry, remembers the initiator, stops drinking and patience, walks to `spot`.
    void ReceiveFightingFromSomeone(CustomerBase* opponent, engine::Transform* spot);
    void PrepareForFighting(engine::Transform* spot);
    void SetFirstFightState(float value);
    void ChangeFightState(float value);
    // Animation event of the fight: this one attacks (1 or 2), the opponent receives (3).
    void ChooseNextFightStateAfterHitReceive();
    // Marks this customer and its opponent as taken care of by a bodyguard.
    void ReceiveBodyguard();
    void ReceiveKick(bool isFirst);
    void ReceiveKickFromReferencedOpponent(CustomerKickerBase* kicker, bool isFirst);
    void ReceiveKickAgainFromSlapper(bool isFirst);
    // Animation event of being hit: the next kick may be handled.
    void TurnOnKickReceiving();
    // A slap landed: "HitFromKicker", the hit layer, and at the limit the angry and fighting
    // layers go down; the next kick may be handled.
    void RecieveSlap();
    void RaiseHitFromKicker(bool lowerAngerLayers);
    bool CanLeaveAfterAllKickReceived() const;
    // Calmed by slaps: anger halved, angry and fighting layers down, walked to the exit.
    void GoToExitAfterKickReceive();
    void AngrinessHalfer();
    void JumpOnBodyguardHand(engine::Transform* spot);
    void JumpOutFromBodyguardHand(float delay);
    // Leaving angry: a pause, the angry layer, all kicks counted, out of the angry list, the exit.
    void GotToExit();

    virtual bool HasBodyguard() const { return _bodyguardReceived; }
    // Preparing to fight or fighting.
    virtual bool InFightingCondition() const { return _preparingForFighting || _isFighting; }
    bool IsAngry() const { return _isAngry; }
    bool IsFighting() const { return _isFighting; }
    bool IsPreparingForFighting() const { return _preparingForFighting; }
    bool AllKickReceived() const { return _allKickReceived; }
    bool KickZoneOn() const;
    int KickReceiveCount() const { return _kickReceiveCount; }
    int KickReceiveCountToStopAngriness() const { return _kickReceiveCountToStopAngriness; }
    CustomerKickerBase* CustomerKicker() const;
    FightingPoint* ActiveFightingPoint() const;
    void SetActiveFightingPoint(FightingPoint* point);
    CustomerBase* Opponent() const;
    int AngryPointsCount() const { return _angryPointsCount; }
    int AngryPointsCurrentCount() const { return _angryPointsCurrentCount; }
    UI_TimerView* SingleCustomerKickTimerView() const;
    // Effects: anger (looping while angry), a slap's impact, leaving drunk, the scare shown when
    // running from a failed table and the joy shown while drinking.
    engine::render::ParticleSystem* MadParticle() const;
    engine::render::ParticleSystem* SlapHitParticle() const;
    engine::render::ParticleSystem* DrunkParticle() const;
    engine::SceneObject* ScareObject() const;
    engine::SceneObject* HappyObject() const;

    // After a single drink: whether it went to the toilets (no toilets yet: false).

    // --- toilets -------------------------------------------------------------------------
    // After a single drink: r from 0 to 100; when r <= _toiletProbability and the BarManager
    // has a complex, joins the least crowded complex's line with a fresh patience count.
    virtual bool TryGoToiletsComplex();
    // At the front of a toilets line: the best toilet, or waiting for one (the line is held up).
    virtual void FindAvailableToilet();
    void WaitToiletAvailableness();
    void GiveToiletToCustomer(Toilet* toilet);
    // The selected toilet receives this customer with its money; the line moves on.
    void UseToilet();
    void OnReachDestinationToToilet();
    void OnStartEnteringToilet();
    // Out of the complex's lists (in line, waiting).
    void OnLeaveToiletsComplexQueue();
    // Released by its toilet: stands up and walks out.
    void LeaveToilet();
    void FailQueueInToilet();
    bool TryFindOpponentForFighting_Toilet(CustomerBase*& opponent, int& index);
    // Walks one unit right and one behind, turned a quarter to the right; relieves itself there
    // for _gebinebaSeconds, then walks out.
    void GoToGebinebaPoint();
    void OnReachGebinebaPoint();
    ToiletsComplex* SelectedToiletsComplex() const;
    Toilet* SelectedToilet() const;
    bool IsWaitingAvailableToilet() const { return _waitingAvailableToilet; }
    bool IsRelieving() const { return _relieving; }

    struct ToiletTiming {
        int toiletProbability = 0;
        int moneyDropCount = 1;
        float gebinebaSeconds = 3.0f;
        glm::ivec2 toiletPatienceTimeRange{20, 30};
    };
    void ConfigureToilets(const ToiletTiming& timing);
    // Returns a glass held in the hand to its pool (a customer leaving, or being destroyed,
    // never takes a glass with it). The seat forgets it too.
    void ReleaseHeldGlass();

    // --- state ---------------------------------------------------------------------------
    SeatBase* SelectedSeat() const;
    void SetSelectedSeat(SeatBase* seat);
    CustomerQueueTypes TaskType() const { return _taskType; }
    bool IsStressing() const { return _isStressing; }
    bool IsDrinking() const { return _isDrinking; }
    bool IsWaitingAvailableSeat() const { return _waitingAvailableSeat; }
    int SelectedResourceIndex() const { return _selectedResourceIndex; }
    int CurrentDrinkRequestCount() const { return _currentDrinkRequestCount; }
    float StressingTime() const { return _stressingTime; }
    float StressingTimer() const { return _stressingTimer; }
    float PreStressPrepareTimer() const { return _preStressPrepareTimer; }
    float ExtraTimeForStressingTimer() const { return _extraTimeForStressingTimer; }
    float Angriness() const { return _angriness; }
    QueueCustomer* GetQueueCustomer() const;
    CharAnimatorManager* AnimatorManager() const;

    // Designer values for code-built customers (tests, tools).
    struct Timing {
        float preStressPrepareTime = 0.0f;
        glm::ivec2 stressingTimeRange{10, 20};
        float extraTimeForStressing = 0.0f;
        bool canStress = true;
        float drinkingTime = 3.0f;
        int nextDrinkRequestChance = 0;
        int totalDrinkRequestCount = 1;
        float moneyDropDelayTime = 0.1f;
        float needabilityScoreLimiter = 1.0f;
    };
    struct AngerSetup {
        SimpleTrigger* kickTrigger = nullptr;
        int kickReceiveCountToStopAngriness = 3;
        float waitSecondsOnRandomAngryPoint = 0.5f;
        UI_TimerView* singleCustomerKickTimerView = nullptr;
        engine::SceneObject* arrowAlertObject = nullptr;
        engine::render::ParticleSystem* madParticle = nullptr;
        engine::render::ParticleSystem* slapHitParticle = nullptr;
    };
    void ConfigureAnger(const AngerSetup& setup);
    void Configure(const Timing& timing);
    void SetDrinks(std::vector<BarResource*> drinks, std::vector<int> moneyPerDrink, int moneyIncreaser = 1);
    void SetParts(QueueCustomer* queueCustomer, engine::nav::NavMeshAgent* agent, CustomerAlertBox* alertBox,
                  engine::Transform* resourceHoldPoint);

protected:
    friend struct CustomerBaseFields;

    void Stressing();
    void Drinking();
    void SetAngriness(float value);
    void TweenAngriness(float value, float seconds);
    void SetAgentEnabled(bool enabled);
    void PlayParticle(engine::render::ParticleSystem* particle);
    void LeaveBar(LeaveReason reason);
    void KillSittingSequence();
    void KillDrinkSequences();
    engine::Routine RequestDrinkRoutine();
    engine::Routine DropMoneyRoutine(int count);
    engine::Routine RunFromTableRoutine();
    engine::Routine GebinebaRoutine();
    engine::Routine GebinebaWalkLimit();
    void StartToiletFight(CustomerBase* opponent);
    engine::Routine AngryRoutine();
    engine::Routine GoNextRandomPoint();
    engine::Routine GotToExitRoutine();
    void OnReachFightingDestinationPoint();
    void UpdateAnger();
    engine::Routine JumpOutRoutine(float delay);
    void SubscribeKickTrigger();
    void UnsubscribeKickTrigger();
    void OnKickZoneEnter(engine::SceneObject* object);
    void OnKickZoneExit(engine::SceneObject* object);
    void TryTakeKicker();
    void SetKickZone(bool on);
    void StopAngryRoutines();
    void TryToFailRandomTable();
    void OnReachOtherTable();
    void ReceiveKickHandling(CustomerKickerBase* kicker, bool isFirst);
    void RaiseLayer(int layer, bool up);
    void SetArrow(bool shown);

    CustomerQueueTypes _taskType = CustomerQueueTypes::Bar;
    engine::DesignerEvent<> _modifySpeedOnDrunk;
    engine::Handle<QueueCustomer> _queueCustomer;
    engine::Handle<CharAnimatorManager> _charAnimatorManager;
    engine::Handle<engine::render::ParticleSystem> _drunkCustomerParticle;
    engine::Handle<engine::nav::NavMeshAgent> _agent;
    engine::Handle<CustomerAlertBox> _customerAlertBox;
    ObjectMoveTweenSettings _sittingMoveTweenSettings;
    float _sittingRotationTime = 0.25f;
    engine::Ease _sittingRotationEase = engine::Ease::Linear;
    engine::tween::Tween _sittingSequence;
    // Money objects per drink (plain numbers: value references cannot be held in a list).
    std::vector<int> _moneyDropCountNearTableArray;
    int _selectedResourceIndex = -1;
    std::vector<engine::Handle<BarResource>> _requestableDrinksList;
    engine::Handle<SeatBase> _selectedSeat;
    bool _waitingAvailableSeat = false;
    engine::Handle<engine::render::PrimitiveCharacter> _skinnedMeshRenderer;
    engine::Handle<engine::render::ParticleSystem> _madParticle;
    engine::Handle<engine::SceneObject> _scareParticleObject;
    float _preStressPrepareTime = 0.0f;
    float _preStressPrepareTimer = 0.0f;
    glm::ivec2 _stressingTimeRange{10, 20};
    float _stressingTime = 0.0f;
    float _stressingTimer = 0.0f;
    bool _isStressing = false;
    BoolReference _canStressBoolAsset{true};
    FloatReference _extraTimeForStressing{0.0f};
    float _extraTimeForStressingTimer = 0.0f;
    engine::Handle<engine::SceneObject> _happyParticleObject;
    engine::TransformRef _resourceHoldPoint;
    ObjectJumpTweenSettings _resourceJumpToHandSettings;
    float _drinkingTime = 3.0f;
    float _drinkingTimer = 0.0f;
    bool _isDrinking = false;
    int _nextDrinkRequestChance = 0;
    int _totalDrinkRequestCount = 1;
    int _currentDrinkRequestCount = 0;
    IntReference _moneyIncreaser{1};
    float _moneyDropDelayTime = 0.1f;
    float _needabilityScoreLimiter = 1.0f;

    // Toilets.
    int _toiletProbability = 0;
    engine::Handle<ToiletsComplex> _selectedToiletsComplex;
    engine::Handle<Toilet> _selectedToilet;
    IntReference _moneyDropCountNearToiletsComplex{1};
    float _gebinebaSeconds = 3.0f;
    glm::ivec2 _toiletPatienceTimeRange{20, 30};
    bool _waitingAvailableToilet = false;
    engine::Handle<engine::render::ParticleSystem> _gebinebaParticle;
    // Shown when the customer heads for the toilets: it carries the DoorOpener and the collider
    // that doors see. Customers elsewhere in the bar need neither (and triggers cost every step).
    engine::Handle<engine::SceneObject> _doorOpenerObject;


    // Anger and fights.
    AttentionShotSettings _fightingTutorialCameraSettings;
    engine::Handle<FightingPoint> ActiveFightingPoint_;
    engine::Handle<SimpleTrigger> _kickTrigger;
    ObjectJumpTweenSettings _jumpOnBodyguardHandSettings;
    engine::Handle<CustomerKickerBase> _customerKicker;
    bool _isAngry = false;
    bool _bodyguardReceived = false;
    bool _allKickReceived = false;
    bool _fightFirstStateChoosed = false;
    engine::RoutineHandle _angryRoutine;
    engine::RoutineHandle _goToExitRoutine;
    engine::RoutineHandle _goToRandomPointRoutine;
    float _waitSecondsOnRandomAngryPoint = 0.5f;
    engine::Handle<TableBase> _otherTargetedTableToBroke;
    int _angryPointsCount = 0;
    int _angryPointsCurrentCount = 0;
    engine::TransformRef _lastChoosedAngryPoint;
    engine::Handle<engine::SceneObject> _arrowAlertObject;
    engine::Handle<CustomerBase> _opponentCustomer;
    bool _preparingForFighting = false;
    bool _isFighting = false;
    engine::TransformRef _fightingPoint;
    engine::Handle<UI_TimerView> _singleCustomerKickTimerView;
    // Played on the customer each time a slap lands.
    engine::Handle<engine::render::ParticleSystem> _slapHitParticle;
    int _kickReceiveCountToStopAngriness = 3;
    int _kickReceiveCount = 0;
    bool _kickReceived = false;
    bool _kickZoneOn = false;
    bool _leftBar = false;  // CustomerLeaving raised already
    bool _ranFromTable = false;
    engine::Handle<TableBase> _fightTable;  // the table of a table fight
    engine::tween::Tween _bodyguardJump;
    engine::Handle<SimpleTrigger> _subscribedKickTrigger;
    std::vector<engine::Handle<CustomerKickerBase>> _kickersInZone;
    engine::EventToken _kickEnterToken;
    engine::EventToken _kickExitToken;

    // Runtime.
    std::vector<BarResource*> _candidates;  // reused by every order
    float _angriness = 0.0f;
    engine::tween::Tween _angrinessTween;
    engine::tween::Tween _drinkDelaySequence;
    engine::tween::Tween _drinkHandSequence;
    engine::RoutineHandle _requestRoutine;
    mutable bool _reportedMissingAnimator = false;
    bool _relieving = false;       // on the way to, or at, the point beside the toilets line
    bool _reachedGebineba = false;
};

class BarCustomer : public CustomerBase {};

}  // namespace barkeep
