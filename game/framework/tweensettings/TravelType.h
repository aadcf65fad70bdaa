#pragma once
// How an object travels to a stack slot. The values are stored in content: never renumber.

#include <cstdint>

namespace barkeep {

enum class TravelType : int32_t {
    Jump = 0,   // arcs to the slot
    Move = 1,   // glides straight to the slot
    Spawn = 2,  // appears in the slot at once and pulses its scale
};

}  // namespace barkeep
