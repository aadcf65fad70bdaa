#pragma once
// Scene helpers for the bar tests: a world with tweens, physics (one step per frame), the game's
// pools and glass kind from content, a bar manager, and doubles of the characters that arrive
// with later features: a scripted carrier walked into zones, customers and a repairman.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/resourcing/ResourceSpawner.h"
#include "game/bar/staff/RepairmanBase.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/tables/TablePresentation.h"
#include "game/framework/carrying/FakeMultiStack.h"
#include "game/framework/carrying/ResourceCarrierBase.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/stacks/ResourceStacks.h"
#include "game/framework/units/Unit.h"
#include "support/TestWorld.h"

namespace bar_test {

// A carrier whose reactions are counted.
class CarrierDouble : public barkeep::ResourceCarrierBase {
public:
    int maxCapacityCalls = 0;
    int exitCalls = 0;
    void ActionOnMaxCapacity() override { ++maxCapacityCalls; }
    void ActionOnHandsNotFree() override {}
    void ActionOnExitTrigger() override { ++exitCalls; }
};

// A customer that takes a given seat at once and records what the bar asks of it.
class CustomerDouble : public barkeep::CustomerBase {
public:
    int drinkingStarts = 0;
    int runs = 0;
    bool hasBodyguard = false;
    bool fighting = false;
    std::vector<barkeep::SeatBase*> seatsTaken;

    void StartUsingSeat() override {
        barkeep::SeatBase* seat = SelectedSeat();
        seatsTaken.push_back(seat);
        if (seat) seat->ReceiveCustomer(this);
    }
    void StartDrinking() override { ++drinkingStarts; }
    void RunFromTable() override { ++runs; }
    bool HasBodyguard() const override { return hasBodyguard; }
    bool InFightingCondition() const override { return fighting; }
    // Stressing with the given counts (calm time, calm count, patience time, patience count).
    void SetStress(bool stressing, float calmTime, float calmTimer, float time, float timer, float limiter = 1.0f) {
        _isStressing = stressing;
        _preStressPrepareTime = calmTime;
        _preStressPrepareTimer = calmTimer;
        _stressingTime = time;
        _stressingTimer = timer;
        _needabilityScoreLimiter = limiter;
    }
};

class RepairmanDouble : public barkeep::RepairmanBase {
public:
    bool brooming = false;
    int broomingCalls = 0;
    void StartBrooming() override {
        ++broomingCalls;
        brooming = true;
    }
    void CancelBrooming() override { brooming = false; }
};

// A machine built in code: its parts and settings.
struct Machine {
    barkeep::ResourceConverter* converter = nullptr;
    barkeep::ResourceReceiver* receiver = nullptr;
    barkeep::ResourceGiver* giver = nullptr;
    barkeep::FloatReferenceHolder* length = nullptr;
    engine::SceneObject* root = nullptr;
};

struct MachineOptions {
    glm::vec3 position{0, 0, 0};
    int capacity = 5;
    int inputLimiter = 5;
    int outputLimiter = 5;
    float interval = 0.1f;      // hand-over interval (constant curves)
    float convertInterval = 0.2f;
    float jumpSeconds = 0.2f;
    float onPointSeconds = 0.1f;
    float conversionSeconds = 0.5f;
    engine::AnimatorController* controller = nullptr;  // an Animator on the machine when set
};

struct Table {
    barkeep::TableBase* table = nullptr;
    std::vector<barkeep::SeatBase*> seats;
    barkeep::RequestBarForTable* requestBar = nullptr;
    engine::SceneObject* root = nullptr;
};

class BarSceneTest : public testing_support::WorldTest {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame

    BarSceneTest();
    ~BarSceneTest() override;

    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    engine::Content content{world, assets};
    barkeep::BarResource* glass = nullptr;
    barkeep::BarManager* manager = nullptr;

    void Steps(int n) { Frames(n, kStep); }
    void Seconds(float s) { Steps(static_cast<int>(s / kStep + 0.5f)); }

    // A carrier with a one-column tray of `capacity`, standing outside every zone.
    CarrierDouble& MakeCarrier(const std::string& name, int capacity = 5, int priority = 0);
    static void MoveTo(engine::Component& c, const glm::vec3& p) { c.GetTransform().SetPosition(p); }
    static glm::vec3 Away() { return {50, 0, 50}; }

    // A trigger zone (2 x 1 x 2 box) accepting layer 0, under `parent` at a local position.
    barkeep::SimpleTrigger& MakeZone(engine::SceneObject& object);
    barkeep::SingleColumnResourceStack& MakeColumn(engine::SceneObject& parent, const std::string& name);

    Machine MakeMachine(const MachineOptions& options);
    // A spawner of empty glasses at `position`; its giver zone is there too.
    barkeep::ResourceSpawner& MakeSpawner(const glm::vec3& position, int stackSize, float interval, float delay = 0.0f);
    Table MakeTable(const glm::vec3& position, int seats, float actionTime = 0.1f);

    barkeep::BarResourceObject* NewGlass(barkeep::ResourceState state);
    CustomerDouble& MakeCustomer(const std::string& name);
};

}  // namespace bar_test
