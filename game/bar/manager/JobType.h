#pragma once
// The jobs an assistant can take. The values are stored in content: never renumber.

#include <cstdint>

namespace barkeep {

enum class JobType : int32_t {
    None = 0,
    FillResourceConverter = 1,
    BringResourceToTable = 2,
    CleanTable = 3,
};

}  // namespace barkeep
