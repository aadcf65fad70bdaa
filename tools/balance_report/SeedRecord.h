#pragma once
// What one seed's run of a level recorded: a sample every game minute (and one at the end) of
// the columns in MinuteColumns.h, the game time of every event (unlocks and the like), the
// number of payment zones the level has, and the game's own summary of the run. Written as JSON
// by the process that played the seed and read back by the report.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace balance {

struct MinuteSample {
    double gameSeconds = 0.0;
    std::vector<std::optional<double>> values;  // in MinuteColumns() order; empty: not built yet
};

struct TimedEvent {
    std::string kind;  // an EventKinds() key: "unlock", ...
    std::string id;
    double gameSeconds = 0.0;
};

struct SeedRecord {
    std::uint32_t seed = 0;
    int level = 1;
    double playedSeconds = 0.0;
    int zones = 0;                             // payment zones the level has
    std::optional<double> firstDrinkSeconds;   // none: no drink was served
    std::vector<MinuteSample> minutes;
    std::vector<TimedEvent> events;            // in the order they happened
    std::string summary;                       // the game's own end-of-run summary
    std::string failure;                       // why the run failed; empty when it went fine

    bool Ok() const { return failure.empty(); }
    // Events of one kind, in order.
    std::vector<TimedEvent> EventsOf(const std::string& kind) const;
    // The last sample's value of a column; none when there is no sample or the column is not built.
    std::optional<double> Final(const std::string& columnKey) const;
};

std::string ToJson(const SeedRecord& record);
// A record from ToJson's text; a record whose failure says what was wrong when the text is not one.
SeedRecord SeedRecordFromJson(const std::string& text);

}  // namespace balance
