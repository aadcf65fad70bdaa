/*
 * Checks that any input, read as a payload type, yields a value that survives being saved and
 * loaded. CheckRoundTrip reads the input into a first value, writes it, reads that back into a
 * second value and writes again; the two JSON forms must match. ReadAsEveryType repeats this on
 * the same input for each type, and a broken rule ends the run through Fail.
 */
#include "FuzzRecords.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/Log.h"

namespace barkeep_fuzz {
namespace {

// Counts the warnings and errors logged while it lives.
class ProblemCounter {
public:
    // The sink is registered for exactly the lifetime of this object. Copying is deleted because a
    // copy's destructor would remove the sink while the original still counts on it.
    ProblemCounter() : sink_(std::make_shared<engine::MemoryLogSink>()) { engine::Log::AddSink(sink_); }
    ~ProblemCounter() { engine::Log::RemoveSink(sink_); }
    ProblemCounter(const ProblemCounter&) = delete;
    ProblemCounter& operator=(const ProblemCounter&) = delete;
    size_t Count() const { return sink_->Count(engine::LogLevel::Warning) + sink_->Count(engine::LogLevel::Error); }

private:
    std::shared_ptr<engine::MemoryLogSink> sink_;
};

template <class T>
void CheckRoundTrip(const barkeep::JsonIn& in, const char* typeName) {
    // No counter is alive for this read: arbitrary input may well draw warnings. Only what
    // WritePayload produced has to read back without them.
    T first{};
    barkeep::ReadPayload(in, first);
    barkeep::PayloadDocument written;
    barkeep::WritePayload(written.Out(), first);

    T second{};
    {
        ProblemCounter problems;
        barkeep::ReadPayload(barkeep::JsonIn(written.Json(), "again"), second);
        if (problems.Count() != 0) Fail(std::string("a written ") + typeName + " read back with warnings");
    }
    barkeep::PayloadDocument rewritten;
    barkeep::WritePayload(rewritten.Out(), second);
    // The JSON forms are compared instead of the values, so record types such as BarState need no
    // equality operator.
    if (written.Json() != rewritten.Json())
        Fail(std::string("a ") + typeName + " changed on its way through its JSON form:\n" + written.Text() +
             "became\n" + rewritten.Text());

    // With exceptions switched off by the last argument, a parse error comes back as a discarded
    // value, which the next line turns into a failure message that includes the text.
    const nlohmann::ordered_json reparsed = nlohmann::ordered_json::parse(written.Text(), nullptr, false);
    if (reparsed.is_discarded()) Fail(std::string("the save text of a ") + typeName + " is not JSON:\n" + written.Text());
}

}  // namespace

void ReadAsEveryType(const barkeep::JsonIn& in) {
    CheckRoundTrip<int>(in, "int");
    CheckRoundTrip<std::int64_t>(in, "int64");
    CheckRoundTrip<std::uint8_t>(in, "uint8");
    CheckRoundTrip<std::uint64_t>(in, "uint64");
    CheckRoundTrip<bool>(in, "bool");
    CheckRoundTrip<float>(in, "float");
    CheckRoundTrip<double>(in, "double");
    CheckRoundTrip<Kind>(in, "enum");
    CheckRoundTrip<std::string>(in, "string");
    CheckRoundTrip<std::optional<int>>(in, "optional int");
    CheckRoundTrip<std::vector<int>>(in, "int list");
    CheckRoundTrip<std::array<int, 3>>(in, "int array");
    CheckRoundTrip<std::vector<std::uint8_t>>(in, "byte array");
    CheckRoundTrip<barkeep::OrderedMap<int>>(in, "ordered map of int");
    CheckRoundTrip<std::map<std::string, int>>(in, "map of int");
    CheckRoundTrip<Upgrade>(in, "Upgrade");
    CheckRoundTrip<CarriedStack>(in, "CarriedStack");
    CheckRoundTrip<BarState>(in, "BarState");
    CheckRoundTrip<std::vector<BarState>>(in, "BarState list");
    CheckRoundTrip<barkeep::OrderedMap<BarState>>(in, "map of BarState");
    CheckRoundTrip<std::shared_ptr<BarState>>(in, "BarState pointer");
}

}  // namespace barkeep_fuzz
