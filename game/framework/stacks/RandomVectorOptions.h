#pragma once
// Designer options of a random offset per axis.

#include <glm/vec3.hpp>

namespace barkeep {

struct Vector3Bool {
    bool x = false;
    bool y = false;
    bool z = false;
    bool Any() const { return x || y || z; }
};

struct RandomVectorOptions {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    Vector3Bool randomize;
    // Axes of the slot that pick the seed, so a slot always gets the same offset.
    Vector3Bool repeat;
    int seedOffset = 0;
};

}  // namespace barkeep
