#pragma once
// The autoplay player's choice of stat upgrades at the upgrade stand. An upgrade is bought when
// it is the best use of money by a simple value-per-price rule: its value is the relative gain of
// its stat (next level's value over the current one, minus 1), a payment zone's value is a fixed
// share of the bar it adds; each divided by what it costs. The upgrade must be affordable in
// full and score at least as well as the cheapest open zone; the upgrade an upgrade quest asks
// for is bought first, whenever the wallet covers it.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

namespace engine {
class World;
}

namespace barkeep {

class BasicResourceObjectCollector;
class UpgradeStandPad;

class AutoplayUpgrades {
public:
    // Picks a pad to stand on now; false when no upgrade is worth buying. `zones` are the
    // level's payment zones (closed ones are skipped).
    bool Choose(engine::World& world, float deltaTime,
                const std::vector<engine::Handle<BasicResourceObjectCollector>>& zones);
    // The chosen pad still sells the level it was chosen for, and the wallet still covers it.
    bool KeepsBuying() const;
    // Where to stand: the middle of the chosen pad's trigger box.
    glm::vec3 Target() const;

private:
    std::vector<engine::Handle<UpgradeStandPad>> pads_;
    float scanTimer_ = 0.0f;
    engine::Handle<UpgradeStandPad> chosen_;
    int chosenLevel_ = 0;
};

}  // namespace barkeep
