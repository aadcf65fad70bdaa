#pragma once
// State of a physical bar resource object (a glass). Any matches every state in queries.

#include <cstdint>

namespace barkeep {

enum class ResourceState : std::int32_t {
    Empty = 0,
    Full = 1,
    Dirty = 2,
    Any = 3,
};

}  // namespace barkeep
