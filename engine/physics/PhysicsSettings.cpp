/*
 * Keeps the collision matrix as one 32-bit mask per layer, so testing a pair is a shift and a
 * whole row serves as a LayerMask. Accepted matrix edits write both rows and raise the version.
 */
#include "engine/physics/PhysicsSettings.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }

}  // namespace

PhysicsSettings::PhysicsSettings() {
    for (uint32_t& row : rows_) row = 0xFFFFFFFFu;
}

void PhysicsSettings::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("SetLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // For layers 3 and 5, bit 5 of row 3 and bit 3 of row 5 change together.
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    } else {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
    ++version_;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (rows_[a] >> b) & 1u;
}

LayerMask PhysicsSettings::CollisionMaskOf(int layer) const {
    return ValidLayer(layer) ? LayerMask{rows_[layer]} : LayerMask{};
}

void PhysicsSettings::SetFloorLayer(int layer) {
    if (!ValidLayer(layer)) {
        Log::Error("SetFloorLayer: layer must be 0..31, got " + std::to_string(layer));
        return;
    }
    // The version stays as it is: the floor layer is not in the matrix, and Raycast reads it on
    // every call.
    floorLayer_ = layer;
}

}  // namespace engine
