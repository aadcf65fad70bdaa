#pragma once
// What the autoplay player does about the toilets: it cleans dirty toilets (standing in their
// cleaning zone, when the player is a repairman) and picks up the money of the toilets lines.

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace barkeep {

class BarManager;

namespace autoplay_toilets {

// The cleaning zone of the nearest dirty toilet, when `player` carries a RepairmanBase; false
// when there is none or the player cannot clean.
bool DirtyToilet(const BarManager& bar, const engine::SceneObject& player, const glm::vec3& here, glm::vec3& target);
// The nearest money pile of a toilets line with money on it.
bool LineMoney(const BarManager& bar, const glm::vec3& here, glm::vec3& target);

}  // namespace autoplay_toilets
}  // namespace barkeep
