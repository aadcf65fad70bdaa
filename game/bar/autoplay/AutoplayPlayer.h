#pragma once
// Plays the bar as a person would. Each frame it picks a goal from what the player can see
// (full glasses waiting at a machine, a machine short of empty glasses, the seat waiting longest,
// money on a table, dirty glasses on the tray), routes there on the world's navigation mesh and
// steers towards the next corner through the on-screen joystick: a simulated press held at a
// fixed screen point and dragged in the wanted direction, exactly as a finger does. Like a
// person it finishes what it started: it fills the tray at the glass shelf, waits at the machine
// for as many drinks as seats ask for, gathers every used glass before the dishwasher, and keeps
// to the money pile it chose. Used glasses go to a dishwasher, or to a trash bin while the bar
// has none. When the wallet covers most of the open payment zone worth most for its price (a
// hire counts extra, AutoplayHiring.h) it walks into the zone and stands there until the zone
// completes or the wallet is empty. Upgrades at the stand are bought when they are the better
// use of the money (AutoplayUpgrades).
//
// It sits on the player object and does nothing unless switched on, for one object with
// `_active` or for every level with SetActiveEverywhere (the --autoplay command-line flag).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMesh.h"
#include "game/bar/autoplay/AutoplayUpgrades.h"

namespace barkeep {

class BarManager;
class BasicResourceObjectCollector;
class ResourceCarrierPlayer;
class TableBase;

class AutoplayPlayer : public engine::Component {
public:
    enum class Goal {
        None,
        TakeFullGlasses,
        FetchEmptyGlasses,
        FillMachine,
        ServeTable,
        CollectMoney,
        ClearTable,
        Dishwasher,
        TrashBin,
        PayZone,
        BuyUpgrade,
        CleanToilet,
        SlapAngry,
        RepairTable,
        FollowPointer
    };
    static constexpr int kGoalCount = 15;

    // Arrivals at a goal, per Goal value, of every autoplay player since the last switch.
    struct Tally {
        int arrivals[kGoalCount] = {};
        int lastGoal = 0;  // the goal of the last frame played
        glm::vec3 lastPosition{0.0f};
        glm::vec3 lastTarget{0.0f};
        glm::vec2 lastSteering{0.0f};
    };

    // Also clears the tally.
    static void SetActiveEverywhere(bool active);
    static const Tally& Arrivals();
    static const char* GoalName(Goal goal);
    static bool ActiveEverywhere();

    void OnUpdate() override;
    void OnDisable() override;

    Goal CurrentGoal() const { return goal_; }
    const glm::vec3& Target() const { return target_; }
    // The joystick direction it asked for this frame (x right, y up); zero when standing still.
    const glm::vec2& Steering() const { return steering_; }

private:
    friend struct AutoplayPlayerFields;

    bool IsActive() const;
    Goal ChooseGoal(const BarManager& bar, const ResourceCarrierPlayer& carrier, glm::vec3& target);
    // The open zone to pay now, or nullptr: the best value per price, when the wallet covers most of it.
    BasicResourceObjectCollector* ZoneToPay();
    bool KeepsPaying(const BasicResourceObjectCollector& zone) const;
    glm::vec2 SteerTowards(const glm::vec3& target);
    void Press(const glm::vec2& direction);
    void Release();

    bool _active = false;
    engine::Handle<ResourceCarrierPlayer> _carrier;
    glm::vec2 _pressPoint{360.0f, 320.0f};  // screen pixels, away from any button
    float _dragPixels = 100.0f;             // how far the finger drags: inside the joystick radius
    float _arriveDistance = 0.35f;
    float _payShare = 0.8f;          // the share of a zone's price the wallet must hold to go and pay
    float _zoneScanInterval = 1.0f;  // game seconds between two looks for open zones

    Goal goal_ = Goal::None;
    glm::vec3 target_{0.0f};
    glm::vec2 steering_{0.0f};
    bool pressed_ = false;
    engine::Handle<TableBase> moneyTable_;  // the table whose money it last headed for
    engine::nav::NavPath path_;             // the route of this frame, its storage kept
    engine::Handle<BasicResourceObjectCollector> payZone_;  // the zone it is paying
    std::vector<engine::Handle<BasicResourceObjectCollector>> zones_;  // the level's zones, rescanned
    float zoneScanTimer_ = 0.0f;
    AutoplayUpgrades upgrades_;  // the upgrade stand's pads and the one it goes to
};

}  // namespace barkeep
