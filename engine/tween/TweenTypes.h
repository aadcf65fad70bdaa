#pragma once
// Small value types shared by the tween handles and the tween system.

#include <cstdint>

namespace engine::tween {

// How a looping tween starts its next loop.
enum class LoopType : uint8_t {
    Restart,      // jump back to the start
    Yoyo,         // play backwards, then forwards again
    Incremental,  // continue from the end, adding the change each loop
};

// How a rotation tween reaches its end angles.
enum class RotateMode : uint8_t {
    Shortest,   // the shortest way between the start and end orientation
    Beyond360,  // through the full Euler difference (a relative 720 spins twice)
};

// Which world axis a look-at rotation may turn about (None: all).
enum class AxisConstraint : uint8_t { None, X, Y, Z };

enum class ShakeMode : uint8_t {
    Full,      // each swing may go in any direction within the randomness
    Harmonic,  // swings alternate back and forth along one direction
};

// Identity of a tween or sequence slot. The generation changes when the slot is reused, so an
// id kept after its tween was killed never reaches the next occupant.
struct TweenId {
    uint32_t system = 0;  // serial of the owning tween system; 0 = none
    uint32_t index = 0;   // slot index; the top bit marks a sequence slot
    uint32_t generation = 0;
    explicit operator bool() const { return system != 0; }
    bool operator==(const TweenId&) const = default;
};

inline constexpr uint32_t kSequenceBit = 0x80000000u;

}  // namespace engine::tween
