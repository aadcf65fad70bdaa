#pragma once
// Turns the bytes of a text file into UTF-8, honouring a leading byte-order mark.

#include <cstdint>
#include <span>
#include <string>

namespace engine::platform {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// Looks only at the leading byte-order mark; no mark means UTF-8.
TextEncoding DetectTextEncoding(std::span<const std::uint8_t> bytes);

struct DecodedText {
    std::string utf8;
    // Number of malformed sequences (odd trailing bytes, lone surrogates, out-of-range code
    // points) that were replaced with U+FFFD.
    size_t replaced = 0;
};

// Converts to UTF-8 and drops the byte-order mark. UTF-8 input without a mark is passed through.
DecodedText DecodeText(std::span<const std::uint8_t> bytes);

// Appends the UTF-8 form of a code point (U+FFFD for surrogates and values past U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine::platform
