#include "MinuteColumns.h"

#include "GameSession.h"
#include "game/bar/stats/BarTally.h"

namespace balance {
namespace {

// A tally count as a column reader; none when the session has no tally (a single scene).
template <class F>
std::function<std::optional<double>(const app::GameSession&)> FromTally(F count) {
    return [count](const app::GameSession& s) -> std::optional<double> {
        if (!s.Tally()) return std::nullopt;
        return static_cast<double>(count(s.Tally()->Counts()));
    };
}

}  // namespace

const std::vector<MinuteColumn>& MinuteColumns() {
    static const std::vector<MinuteColumn> columns = {
        {"wallet", "wallet", [](const app::GameSession& s) { return std::optional<double>(s.WalletMoney()); }},
        {"earned", "money earned", FromTally([](const barkeep::BarCounts& c) { return c.moneyEarned; })},
        {"paid", "money paid", FromTally([](const barkeep::BarCounts& c) { return c.moneyPaid; })},
        {"served", "customers served", FromTally([](const barkeep::BarCounts& c) { return c.customersServed; })},
        {"angry", "left angry", FromTally([](const barkeep::BarCounts& c) { return c.customersAngry; })},
        {"unserved", "left unserved", FromTally([](const barkeep::BarCounts& c) { return c.customersUnserved; })},
        {"drinks", "drinks delivered", FromTally([](const barkeep::BarCounts& c) { return c.drinksDelivered; })},
        {"player_level", "player level", {}},
    };
    return columns;
}

const std::vector<EventKind>& EventKinds() {
    static const std::vector<EventKind> kinds = {
        {"unlock", "unlocks",
         [](const app::GameSession& s) {
             std::vector<TimedEvent> events;
             if (!s.Tally()) return events;
             for (const barkeep::BarPurchase& p : s.Tally()->Purchases()) events.push_back({"unlock", p.id, p.gameTime});
             return events;
         }},
        {"upgrade", "upgrades", {}},
        {"hire", "hires", {}},
        {"quest_claim", "quest claims", {}},
    };
    return kinds;
}

int ColumnIndex(std::string_view key) {
    const auto& columns = MinuteColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].key == key) return static_cast<int>(i);
    return -1;
}

}  // namespace balance
