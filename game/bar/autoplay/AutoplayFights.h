#pragma once
// What the autoplay player does about anger, as a person would: slap the nearest angry customer
// within reach whose kick zone is open and whom no bodyguard is coming for (standing in its zone
// until it is calmed), else repair the nearest broken table (standing in its service zone until
// the repair completes).

#include <glm/vec3.hpp>

namespace barkeep {

class BarManager;

struct AutoplayFights {
    enum class Choice { None, Slap, Repair };
    // How far a person looks for an angry customer to go and slap.
    static constexpr float kSlapReach = 9.0f;

    static Choice Choose(const BarManager& bar, const glm::vec3& here, glm::vec3& target);
};

}  // namespace barkeep
