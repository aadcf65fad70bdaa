#pragma once
// The stable id of an animator parameter or state name: 32-bit FNV-1a over its bytes. The same
// name gives the same id in every run and build, so ids can be computed once and kept.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char ch : name) {
        hash ^= static_cast<uint8_t>(ch);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
