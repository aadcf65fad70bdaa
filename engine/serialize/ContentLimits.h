#pragma once
// What content files read from disk may be: inside the content folder, at most
// kMaxContentFileBytes long, and JSON nested at most kMaxJsonDepth arrays and objects deep.
// Everything that reads content (assets, templates, scenes, the build list) goes through these.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/InputLimits.h"

namespace engine {

inline constexpr std::size_t kMaxContentFileBytes = platform::kMaxReadBytes;  // 64 MiB
inline constexpr int kMaxJsonDepth = platform::kMaxJsonDepth;

// True for a relative path that stays inside the folder it is relative to once "." and ".."
// are resolved ("a/../b.json" is fine, "../b.json" and "/b.json" are not, nor is "").
bool StaysInsideFolder(std::string_view path);

// Reads a content file whole. False, with `reason` set, when it is missing, not a regular file,
// larger than kMaxContentFileBytes or unreadable.
bool ReadContentFile(const std::string& fullPath, std::string& text, std::string& reason);

// Parses JSON text, refusing arrays and objects nested deeper than `maxDepth`. False when the
// text is malformed or too deep: `reason` says why and `path` is the JSON pointer of the value
// that goes too deep (empty for a syntax error).
struct JsonProblem {
    std::string path;
    std::string reason;
};
bool ParseContentJson(std::string_view text, nlohmann::json& out, JsonProblem& problem, int maxDepth = kMaxJsonDepth);
bool ParseContentJson(std::string_view text, nlohmann::ordered_json& out, JsonProblem& problem,
                      int maxDepth = kMaxJsonDepth);

}  // namespace engine
