#pragma once
// Path text helpers. Paths are plain UTF-8 strings with '/' separators on every platform we ship.

#include <string>
#include <string_view>

namespace engine::platform::Path {

// Joins two parts with exactly one '/' between them: separators at the join are merged, an
// empty side yields the other side unchanged. A leading '/' on `b` does not make it absolute:
// Combine("saves", "/slot1.json") is "saves/slot1.json".
std::string Combine(std::string_view a, std::string_view b);

// The folder part of a path ("a/b/c.txt" -> "a/b", "c.txt" -> "", "/c.txt" -> "/").
std::string Parent(std::string_view path);

// The last part of a path ("a/b/c.txt" -> "c.txt", "a/b/" -> "").
std::string FileName(std::string_view path);

}  // namespace engine::platform::Path
