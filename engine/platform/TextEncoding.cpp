/*
 * Detects the encoding of a byte block from its leading mark and converts the rest to UTF-8. The
 * mark picks a decoder, which reads units in the matching byte order and hands code points to one
 * shared encoder. Malformed UTF-16 and UTF-32 units become U+FFFD and are counted in the result.
 * UTF-8 input is copied as it stands, without a check, so its count is not raised here.
 */
#include "engine/platform/TextEncoding.h"

namespace engine::platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Input shorter than the mark never matches, so a file of just FF FE fails the four-byte test and
// is still found as UTF-16 LE.
bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
    if (bytes.size() < mark.size()) return false;
    size_t i = 0;
    for (const std::uint8_t b : mark) {
        if (bytes[i++] != b) return false;
    }
    return true;
}

char32_t Read16(const std::uint8_t* p, bool little) {
    return little ? static_cast<char32_t>(p[0] | (p[1] << 8)) : static_cast<char32_t>((p[0] << 8) | p[1]);
}

char32_t Read32(const std::uint8_t* p, bool little) {
    // Widens each byte to an unsigned type before shifting; as a plain int, a high byte shifted by
    // 24 could overflow the sign bit.
    const auto b = [p](int i) { return static_cast<char32_t>(p[i]); };
    return little ? (b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24))
                  : ((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
}

void DecodeUtf16(std::span<const std::uint8_t> body, bool little, DecodedText& out) {
    out.utf8.reserve(body.size());
    size_t i = 0;
    while (i + 1 < body.size()) {
        const char32_t unit = Read16(body.data() + i, little);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 < body.size()) {
                const char32_t low = Read16(body.data() + i, little);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    AppendUtf8(out.utf8, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            // A high surrogate without its partner. The unit after it has not been consumed, so
            // the next pass decodes it on its own and no valid character is lost.
            AppendUtf8(out.utf8, kReplacement);
            ++out.replaced;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out.utf8, kReplacement);
            ++out.replaced;
        } else {
            AppendUtf8(out.utf8, unit);
        }
    }
    if (i < body.size()) {  // odd byte count: a truncated final unit
        AppendUtf8(out.utf8, kReplacement);
        ++out.replaced;
    }
}

void DecodeUtf32(std::span<const std::uint8_t> body, bool little, DecodedText& out) {
    out.utf8.reserve(body.size() / 2);
    size_t i = 0;
    for (; i + 3 < body.size(); i += 4) {
        const char32_t cp = Read32(body.data() + i, little);
        // AppendUtf8 would replace these values too, but it does not count them, so the test is
        // made here.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            AppendUtf8(out.utf8, kReplacement);
            ++out.replaced;
        } else {
            AppendUtf8(out.utf8, cp);
        }
    }
    // One to three leftover bytes form a cut-off unit and count as a single replacement.
    if (i < body.size()) {
        AppendUtf8(out.utf8, kReplacement);
        ++out.replaced;
    }
}

}  // namespace

TextEncoding DetectTextEncoding(std::span<const std::uint8_t> bytes) {
    // UTF-32 LE must be tested before UTF-16 LE: its mark starts with the UTF-16 LE mark.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return TextEncoding::Utf32LE;
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return TextEncoding::Utf32BE;
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return TextEncoding::Utf8Bom;
    if (StartsWith(bytes, {0xFF, 0xFE})) return TextEncoding::Utf16LE;
    if (StartsWith(bytes, {0xFE, 0xFF})) return TextEncoding::Utf16BE;
    // Without a mark nothing is guessed: the bytes are taken as UTF-8, even if they are unmarked
    // UTF-16.
    return TextEncoding::Utf8;
}

DecodedText DecodeText(std::span<const std::uint8_t> bytes) {
    DecodedText out;
    switch (DetectTextEncoding(bytes)) {
        case TextEncoding::Utf8:
            out.utf8.assign(bytes.begin(), bytes.end());
            break;
        case TextEncoding::Utf8Bom:
            // The offsets skipped in these cases are the mark lengths matched in
            // DetectTextEncoding, so the bytes are known to be there; keep the two in step.
            out.utf8.assign(bytes.begin() + 3, bytes.end());
            break;
        case TextEncoding::Utf16LE:
            DecodeUtf16(bytes.subspan(2), true, out);
            break;
        case TextEncoding::Utf16BE:
            DecodeUtf16(bytes.subspan(2), false, out);
            break;
        case TextEncoding::Utf32LE:
            DecodeUtf32(bytes.subspan(4), true, out);
            break;
        case TextEncoding::Utf32BE:
            DecodeUtf32(bytes.subspan(4), false, out);
            break;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // After this line the four-byte branch cannot see a value above 0x10FFFF. As an example of the
    // split, U+20AC takes the three-byte branch and becomes E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace engine::platform
