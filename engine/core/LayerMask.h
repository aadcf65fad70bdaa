#pragma once
// A set of layers (bit n = layer n). Content stores it as an integer.

#include <cstdint>

namespace engine {

struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
