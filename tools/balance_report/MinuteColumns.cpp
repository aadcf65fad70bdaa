/*
 * Holds the two tables that say what is read from a running session: the columns sampled as
 * numbers and the kinds of timed events. Each entry pairs a key with a reader, and the readers
 * cope with a session that lacks a tally or progress by giving nothing or an empty list. Records
 * carry only keys and positions, so lookups elsewhere go through ColumnIndex or compare the event
 * kind.
 */
#include "MinuteColumns.h"

#include <charconv>

#include "GameSession.h"
#include "game/bar/assistants/HiredWorkersCounter.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/stats/ProgressTally.h"

namespace balance {
namespace {

// A tally count as a column reader; none when the session has no tally (a single scene).
template <class F>
std::function<std::optional<double>(const app::GameSession&)> FromTally(F count) {
    // The count is captured by value because the reader lives on in the static column table after
    // this call returns.
    return [count](const app::GameSession& s) -> std::optional<double> {
        if (!s.Tally()) return std::nullopt;
        return static_cast<double>(count(s.Tally()->Counts()));
    };
}

// The player level reached last (1 before the first level-up); none without a progress tally.
std::optional<double> PlayerLevel(const app::GameSession& s) {
    const barkeep::ProgressTally* progress = s.Progress();
    if (!progress) return std::nullopt;
    int level = 1;
    // The last step with a numeric id wins, not the highest one. The number has to run to the end
    // of the id: "7" sets level 7, "7b" is passed over.
    for (const barkeep::ProgressStep& step : progress->LevelsReached()) {
        int value = 0;
        const char* end = step.id.data() + step.id.size();
        if (std::from_chars(step.id.data(), end, value).ptr == end) level = value;
    }
    return static_cast<double>(level);
}

// Purchases of the tally as events of one kind, kept or skipped by `keep`.
template <class Keep>
std::vector<TimedEvent> FromPurchases(const std::vector<barkeep::BarPurchase>& list, const char* kind, Keep keep) {
    std::vector<TimedEvent> events;
    for (const barkeep::BarPurchase& p : list)
        if (keep(p.id)) events.push_back({kind, p.id, p.gameTime});
    return events;
}

}  // namespace

const std::vector<MinuteColumn>& MinuteColumns() {
    // The order matters: a sample stores its values by position, and ColumnIndex gives that
    // position back. The table is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const std::vector<MinuteColumn> columns = {
        {"wallet", "wallet", [](const app::GameSession& s) { return std::optional<double>(s.WalletMoney()); }},
        {"earned", "money earned", FromTally([](const barkeep::BarCounts& c) { return c.moneyEarned; })},
        {"paid", "money paid", FromTally([](const barkeep::BarCounts& c) { return c.moneyPaid; })},
        {"served", "customers served", FromTally([](const barkeep::BarCounts& c) { return c.customersServed; })},
        {"angry", "left angry", FromTally([](const barkeep::BarCounts& c) { return c.customersAngry; })},
        {"unserved", "left unserved", FromTally([](const barkeep::BarCounts& c) { return c.customersUnserved; })},
        {"drinks", "drinks delivered", FromTally([](const barkeep::BarCounts& c) { return c.drinksDelivered; })},
        {"player_level", "player level", PlayerLevel},
    };
    return columns;
}

const std::vector<EventKind>& EventKinds() {
    static const std::vector<EventKind> kinds = {
        {"unlock", "unlocks",
         [](const app::GameSession& s) {
             if (!s.Tally()) return std::vector<TimedEvent>{};
             return FromPurchases(s.Tally()->Purchases(), "unlock", [](const std::string&) { return true; });
         }},
        {"upgrade", "upgrades",
         [](const app::GameSession& s) {
             if (!s.Tally()) return std::vector<TimedEvent>{};
             return FromPurchases(s.Tally()->Upgrades(), "upgrade", [](const std::string&) { return true; });
         }},
        {"hire", "hires",
         [](const app::GameSession& s) {
             if (!s.Tally()) return std::vector<TimedEvent>{};
             // Hires are picked from the same purchase list as unlocks, so a hiring purchase
             // appears under both kinds and also counts as a purchase in Measure.
             return FromPurchases(s.Tally()->Purchases(), "hire", barkeep::HiredWorkersCounter::IsHiringId);
         }},
        {"quest_claim", "quest claims",
         [](const app::GameSession& s) {
             std::vector<TimedEvent> events;
             if (!s.Progress()) return events;
             for (const barkeep::ProgressStep& q : s.Progress()->QuestsClaimed())
                 events.push_back({"quest_claim", q.id, q.gameTime});
             return events;
         }},
    };
    return kinds;
}

// Callers must test for -1 before using the result as an index, since a cast to size_t would make
// it a huge number.
int ColumnIndex(std::string_view key) {
    const auto& columns = MinuteColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].key == key) return static_cast<int>(i);
    return -1;
}

}  // namespace balance
