#pragma once
// Counts what happened in the bar while it is recording: customers served and who left without
// being served, drinks delivered, money picked up and paid, glasses washed, toilet visits and
// toilets cleaned, fights, slaps, tables broken and repaired, what was bought and upgraded when.
// Headless runs print it; the
// end-to-end tests check it. It listens to the game's own class-wide events, so it sees every
// level and every customer without being placed in a scene.

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace barkeep {

struct BarCounts {
    int customersServed = 0;   // left after at least one drink (content or drunk)
    int customersAngry = 0;    // left because their patience ran out
    int customersUnserved = 0; // left without a drink for any other reason (a failed table, nothing to order)
    int drinksDelivered = 0;   // glasses that reached a customer's seat and were drunk from
    int moneyEarned = 0;       // money picked up into the wallet
    int moneyPaid = 0;         // money the wallet paid into payment zones and for upgrades
    int glassesWashed = 0;     // dirty glasses a dishwasher took
    int toiletVisits = 0;      // customers given a toilet
    int toiletsCleaned = 0;    // dirty toilets a repairman cleaned
    int fights = 0;            // fights started
    int slaps = 0;             // slaps the player landed
    int tablesBroken = 0;      // tables an angry customer broke
    int tablesRepaired = 0;    // broken tables repaired
    double firstDrinkTime = -1.0;  // game seconds since the start when the first drink arrived; -1: none yet
};

// A payment zone completed during play: the id it opened and when.
struct BarPurchase {
    std::string id;
    double gameTime = 0.0;
};

// "id at m:ss, id at m:ss", or "nothing" for an empty list.
std::string FormatTimedPurchases(const std::vector<BarPurchase>& list);

class BarTally {
public:
    // Starts counting from zero; stops when destroyed.
    BarTally();
    ~BarTally();
    BarTally(const BarTally&) = delete;
    BarTally& operator=(const BarTally&) = delete;

    const BarCounts& Counts() const { return counts_; }
    const std::vector<BarPurchase>& Purchases() const { return purchases_; }
    // Stat upgrades ("tray_capacity 2": the level reached) and stages of upgradable objects
    // bought during play ("machine_1 stage 2"), in order.
    const std::vector<BarPurchase>& Upgrades() const { return upgrades_; }

private:
    BarCounts counts_;
    std::vector<BarPurchase> purchases_;
    std::vector<BarPurchase> upgrades_;
    engine::EventToken leaving_, drinking_, collected_, washed_, paid_, upgradePaid_, bought_, upgraded_, staged_, toiletUsed_,
        toiletCleaned_, fights_, slaps_, broken_, repaired_;
};

}  // namespace barkeep
