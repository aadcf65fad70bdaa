#pragma once
// String tests and conversions. C++ strings cannot be null, so "null or empty" means empty.

#include <string>
#include <string_view>

namespace barkeep {

bool IsNullOrEmpty(std::string_view text);
bool IsNotNullOrEmpty(std::string_view text);
// Empty or only white space (space, tab, line breaks, vertical tab, form feed).
bool IsNullOrWhiteSpace(std::string_view text);
bool IsNotNullOrWhiteSpace(std::string_view text);

// "PlayerMoveSpeed" -> "player_move_speed", "Some Text" -> "some_text": each upper-case ASCII
// letter becomes "_" plus its lower-case form (no "_" at the start or after an existing "_"),
// spaces are dropped, everything else is kept.
std::string ToSnakeCase(std::string_view text);

}  // namespace barkeep
