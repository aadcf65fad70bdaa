/*
 * Carries a seed's record between processes as JSON text and answers simple queries on it. ToJson
 * writes missing values as null, and SeedRecordFromJson turns null back into an empty optional, so
 * positions in a sample still match the columns. Reading is lenient about single fields, which
 * fall back to zero, empty text or an empty list, while text that is no JSON object at all gives a
 * record with its failure set.
 */
#include "SeedRecord.h"

#include <nlohmann/json.hpp>

#include "MinuteColumns.h"
#include "engine/serialize/ContentLimits.h"

namespace balance {

using Json = nlohmann::json;

std::vector<TimedEvent> SeedRecord::EventsOf(const std::string& kind) const {
    std::vector<TimedEvent> out;
    for (const TimedEvent& e : events)
        if (e.kind == kind) out.push_back(e);
    return out;
}

// The last sample stands for the end of the run. The result is empty for an unknown key, a record
// without samples or a value that was missing when sampled.
std::optional<double> SeedRecord::Final(const std::string& columnKey) const {
    const int column = ColumnIndex(columnKey);
    if (column < 0 || minutes.empty()) return std::nullopt;
    const auto& values = minutes.back().values;
    return static_cast<size_t>(column) < values.size() ? values[static_cast<size_t>(column)] : std::nullopt;
}

std::string ToJson(const SeedRecord& r) {
    Json j;
    j["seed"] = r.seed;
    j["level"] = r.level;
    j["playedSeconds"] = r.playedSeconds;
    j["zones"] = r.zones;
    j["firstDrinkSeconds"] = r.firstDrinkSeconds ? Json(*r.firstDrinkSeconds) : Json(nullptr);
    Json minutes = Json::array();
    for (const MinuteSample& m : r.minutes) {
        Json values = Json::array();
        // A missing value must be written as null, not left out, or the values after it would move
        // to the wrong column.
        for (const auto& v : m.values) values.push_back(v ? Json(*v) : Json(nullptr));
        minutes.push_back({{"t", m.gameSeconds}, {"values", values}});
    }
    j["minutes"] = minutes;
    Json events = Json::array();
    for (const TimedEvent& e : r.events) events.push_back({{"kind", e.kind}, {"id", e.id}, {"t", e.gameSeconds}});
    j["events"] = events;
    j["summary"] = r.summary;
    j["failure"] = r.failure;
    // dump() throws on a string that is not valid UTF-8. In a seed's child process RunChild
    // catches that and ends with code 5.
    return j.dump();
}

namespace {

double Number(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string Text(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& List(const Json& j, const char* key) {
    // The empty list is static because the function returns a reference, which must stay valid
    // after the call.
    static const Json empty = Json::array();
    const auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

}  // namespace

SeedRecord SeedRecordFromJson(const std::string& text) {
    SeedRecord r;
    Json j;
    engine::JsonProblem problem;
    if (!engine::ParseContentJson(text, j, problem) || !j.is_object()) {
        r.failure = "the run's record is not a JSON object" + (problem.reason.empty() ? "" : ": " + problem.reason);
        return r;
    }
    r.seed = static_cast<std::uint32_t>(Number(j, "seed"));
    r.level = static_cast<int>(Number(j, "level"));
    r.playedSeconds = Number(j, "playedSeconds");
    r.zones = static_cast<int>(Number(j, "zones"));
    // Read apart from the other numbers because Number would turn a null into 0, a first drink at
    // the very start, instead of no drink.
    if (const auto it = j.find("firstDrinkSeconds"); it != j.end() && it->is_number()) r.firstDrinkSeconds = it->get<double>();
    for (const Json& m : List(j, "minutes")) {
        // An entry that is not an object is skipped whole, while a bad value inside a sample keeps
        // its place as an empty one.
        if (!m.is_object()) continue;
        MinuteSample sample;
        sample.gameSeconds = Number(m, "t");
        for (const Json& v : List(m, "values"))
            sample.values.push_back(v.is_number() ? std::optional<double>(v.get<double>()) : std::nullopt);
        r.minutes.push_back(std::move(sample));
    }
    for (const Json& e : List(j, "events"))
        if (e.is_object()) r.events.push_back({Text(e, "kind"), Text(e, "id"), Number(e, "t")});
    r.summary = Text(j, "summary");
    r.failure = Text(j, "failure");
    return r;
}

}  // namespace balance
