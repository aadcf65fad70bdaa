#pragma once
// Options of an in-process game session for the session tests: headless on the virtual clock,
// in the given data folder, with a fixed seed.

#include <cstdint>
#include <string>

#include "CommandLine.h"

namespace session_test {

inline constexpr float kFrameStep = 1.0f / 60.0f;

inline app::Options HeadlessOptions(const std::string& dataDir, bool autoplay, std::uint32_t seed = 7) {
    app::Options options;
    options.autoplay = autoplay;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = seed;
    return options;
}

}  // namespace session_test
