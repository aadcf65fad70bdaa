/*
 * Converts the debug menu's amount texts to a JSON object and back. Reading is strict about the
 * outer shape, where a mismatch gives nothing, and lenient about single entries, which are dropped
 * and counted.
 */
#include "game/framework/debug/Debug_MenuSaveData.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

std::string Debug_MenuSaveData::ToJson() const {
    // Ordered JSON keeps insertion order, and the map is walked in key order, so equal data gives
    // the same text.
    nlohmann::ordered_json amounts = nlohmann::ordered_json::object();
    for (const auto& [id, text] : ResourcesAddAmounts) amounts[id] = text;
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["ResourcesAddAmounts"] = std::move(amounts);
    return root.dump();
}

std::optional<Debug_MenuSaveData> Debug_MenuSaveData::FromJson(std::string_view text) {
    nlohmann::ordered_json root;
    const engine::platform::JsonParseResult parsed = engine::platform::ParseJsonObject(text, root);
    if (!parsed.ok) {
        VaskelLogger::LogError("Debug_MenuSaveData: the saved menu data is not a JSON object (" + parsed.error +
                               "); the menu starts from its defaults");
        return std::nullopt;
    }
    const auto amounts = root.find("ResourcesAddAmounts");
    if (amounts == root.end() || !amounts->is_object()) {
        VaskelLogger::LogError("Debug_MenuSaveData: the saved menu data has no \"ResourcesAddAmounts\" object; the "
                               "menu starts from its defaults");
        return std::nullopt;
    }
    Debug_MenuSaveData data;
    size_t skipped = 0;
    for (const auto& [id, value] : amounts->items()) {
        // The type test must come first, because the string reference may only be taken from a
        // string value. The limits are inclusive: a text of 64 bytes is kept and one of 65
        // skipped, and once 256 entries are held the rest are skipped.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxTextBytes ||
            data.ResourcesAddAmounts.size() >= kMaxEntries) {
            ++skipped;
            continue;
        }
        data.ResourcesAddAmounts[id] = value.get<std::string>();
    }
    if (skipped > 0)
        VaskelLogger::LogWarning("Debug_MenuSaveData: " + std::to_string(skipped) +
                                 " saved amount texts were not short strings or past the limit and were left out");
    return data;
}

}  // namespace barkeep
