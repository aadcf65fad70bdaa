#pragma once
// The bounds on everything read from outside (saves, preferences, content): one place for both
// numbers, so every reader refuses the same files.

#include <cstdint>

namespace engine::platform {

// Bytes read from one file at most.
inline constexpr std::uint64_t kMaxReadBytes = 64ull << 20;
// Arrays and objects nested in JSON at most: far beyond any real save or content file, well
// within what the recursive code that copies and walks JSON values can take.
inline constexpr int kMaxJsonDepth = 256;

}  // namespace engine::platform
