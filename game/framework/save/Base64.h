#pragma once
// Standard Base64 (RFC 4648 alphabet, padded with '='), the form byte arrays take in save files.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace barkeep {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Nothing when the text is not padded standard Base64 (wrong length, foreign characters,
// misplaced padding or non-zero padding bits).
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace barkeep
