#pragma once
// The text layout of save files. This header includes nlohmann/json on purpose: include it only
// from .cpp files, never from another header.
//
// Layout: two-space indent, one member or element per line, "key": value with one space after
// the colon, LF line ends and a final LF, {} and [] for empty containers, strings escaped as JSON
// with non-ASCII UTF-8 kept as is, and floats with the fewest digits that read back to the same
// value: plain decimals for 1e-6 <= |x| < 1e21 ("0.1", "2.0", "100000.0"), exponent form
// outside ("1e+21", "1.5e-07"), always with a '.' or an exponent so they read back as floats.
// Members keep their insertion order.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/InputLimits.h"

namespace engine::platform {


struct JsonParseResult {
    bool ok = false;
    std::string error;                       // why the text was refused
    std::vector<std::string> duplicateKeys;  // "a.b" paths of members that appeared twice (the last one counts)
};

// Parses text that must hold one JSON object nested at most `maxDepth` levels. Deeper text is
// refused before any value is built.
JsonParseResult ParseJsonObject(std::string_view text, nlohmann::ordered_json& out, int maxDepth = kMaxJsonDepth);

// Values JSON cannot hold (NaN, infinities, binary blobs, nesting past 512 levels) are printed as
// null and logged; invalid UTF-8 in strings is replaced with U+FFFD and logged.
std::string PrintSaveLayout(const nlohmann::ordered_json& value);

}  // namespace engine::platform
