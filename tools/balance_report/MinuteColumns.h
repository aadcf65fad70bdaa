#pragma once
// The values the balance report samples every game minute and the kinds of timed events it
// lists, each read from the running game. A value or event kind the game does not have yet has
// no reader: its column shows "not built yet". Adding one later is giving its reader in
// MinuteColumns.cpp.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SeedRecord.h"

namespace app {
class GameSession;
}

namespace balance {

struct MinuteColumn {
    std::string key;    // stable name in records and lookups
    std::string title;  // shown in the page
    std::function<std::optional<double>(const app::GameSession&)> read;  // empty: not built yet
};

struct EventKind {
    std::string key;
    std::string title;
    // Every event of the kind so far, with its game time; empty function: not built yet.
    std::function<std::vector<TimedEvent>(const app::GameSession&)> read;
};

const std::vector<MinuteColumn>& MinuteColumns();
const std::vector<EventKind>& EventKinds();
// The column's index in MinuteColumns(); -1 for an unknown key.
int ColumnIndex(std::string_view key);

}  // namespace balance
