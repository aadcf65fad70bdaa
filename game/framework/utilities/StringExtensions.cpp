/*
 * Tests for blank text, and a snake-case conversion, that look at single chars and treat only
 * ASCII spaces and capitals specially.
 */
#include "game/framework/utilities/StringExtensions.h"

namespace barkeep {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
bool IsNotNullOrEmpty(std::string_view text) { return !text.empty(); }

// Empty text counts as white space, since the loop finds nothing to reject.
bool IsNullOrWhiteSpace(std::string_view text) {
    for (char c : text)
        if (!IsWhiteSpace(c)) return false;
    return true;
}
bool IsNotNullOrWhiteSpace(std::string_view text) { return !IsNullOrWhiteSpace(text); }

// Only capitals start a new word: "MaxHealth" gives "max_health", but "max health" gives
// "maxhealth".
std::string ToSnakeCase(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        if (c == ' ') continue;
        if (c >= 'A' && c <= 'Z') {
            // Prevents a leading underscore and a doubled one, as in "Max_Health".
            if (!out.empty() && out.back() != '_') out += '_';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace barkeep
