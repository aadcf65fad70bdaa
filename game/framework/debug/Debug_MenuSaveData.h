#pragma once
// The debug menu's own data: the text typed in each resource kind's amount field, by resource
// identifier. Kept in the preferences store (not the save databases) as one JSON object:
// {"ResourcesAddAmounts": {"money": "100", ...}}.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace barkeep {

struct Debug_MenuSaveData {
    // Bounds on what is read back: kinds kept at most, and bytes of one amount text.
    static constexpr size_t kMaxEntries = 256;
    static constexpr size_t kMaxTextBytes = 64;

    std::map<std::string, std::string, std::less<>> ResourcesAddAmounts;

    std::string ToJson() const;
    // Nothing (logged) when the text is not such an object. Entries that are not strings, past
    // kMaxEntries or longer than kMaxTextBytes are left out (logged); the rest is kept.
    static std::optional<Debug_MenuSaveData> FromJson(std::string_view text);

    bool operator==(const Debug_MenuSaveData&) const = default;
};

}  // namespace barkeep
