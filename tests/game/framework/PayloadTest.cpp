// The JSON form of payloads, byte for byte, and reading it back.

#include <gtest/gtest.h>

#include "engine/platform/File.h"
#include "support/TempDataFolder.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/save/Base64.h"
#include "game/framework/save/DbConnection.h"
#include "game/framework/save/Payload.h"

namespace payload_fixture {

// Fixes the JSON text that payload types produce and how stored JSON turns back into C++ values.
// The sample types cover scalars, enumerations, optionals, lists, ordered maps, byte arrays and
// nested records. WritePayload prints a value straight to text, while the database tests upload
// one type and may download another to see how mismatches are handled. Such mismatches give zero
// values and a warning that names the path of the member.
enum class Kind { Beer = 0, Wine = 3 };

struct Upgrade {
    int Level = 0;
    bool Maxed = false;
    // Needed to compare whole maps of upgrades in the round-trip test.
    bool operator==(const Upgrade&) const = default;
};
// The members are written in the order listed here, so reordering the list changes the saved text.
BARKEEP_PAYLOAD_FIELDS(Upgrade, Level, Maxed)

struct BarState {
    int Coins = 0;
    // The non-zero default tells two cases apart: a member missing from a stored record keeps 1,
    // while an absent record reads as 0.
    float Speed = 1.0f;
    std::string Name;
    Kind Favourite = Kind::Beer;
    std::optional<int> Pickup;
    std::vector<int> Counts;
    barkeep::OrderedMap<Upgrade> Upgrades;
    // Bytes are stored as one Base64 string, unlike the list of int above, which becomes a JSON
    // array.
    std::vector<std::uint8_t> Stack;
    std::vector<Upgrade> History;
};
BARKEEP_PAYLOAD_FIELDS(BarState, Coins, Speed, Name, Favourite, Pickup, Counts, Upgrades, Stack, History)

struct Renamed {
    int value = 0;
};
// A hand-written visitor lets the JSON key differ from the C++ member name.
template <class Visit>
void BarkeepPayloadFields(Visit& visit, Renamed& r) {
    visit("__value", r.value);
}

}  // namespace payload_fixture

namespace {

using namespace payload_fixture;

BarState Sample() {
    BarState s;
    s.Coins = 1250;
    s.Speed = 0.1f;
    s.Name = "Mo's \"Bar\"";
    s.Favourite = Kind::Wine;
    s.Counts = {3, 1, 2};
    // zeta goes in before alpha, so the expected text proves that insertion order is kept. Pickup
    // and History stay unset to show null and an empty array.
    s.Upgrades.Set("zeta", {2, false});
    s.Upgrades.Set("alpha", {5, true});
    s.Stack = {1, 2, 3, 250};
    return s;
}

std::string TextOf(const auto& value) {
    barkeep::PayloadDocument doc;
    barkeep::WritePayload(doc.Out(), value);
    return doc.Text();
}

TEST(PayloadTest, NestedPayloadIsPrintedInTheSaveLayout) {
    // The enumeration is written as its number, and the float as 0.1, without the extra digits it
    // would show as a double. The bytes 1, 2, 3 give AQID, and the leftover 250 gives +g==.
    const std::string expected =
        "{\n"
        "  \"Coins\": 1250,\n"
        "  \"Speed\": 0.1,\n"
        "  \"Name\": \"Mo's \\\"Bar\\\"\",\n"
        "  \"Favourite\": 3,\n"
        "  \"Pickup\": null,\n"
        "  \"Counts\": [\n"
        "    3,\n"
        "    1,\n"
        "    2\n"
        "  ],\n"
        "  \"Upgrades\": {\n"
        "    \"zeta\": {\n"
        "      \"Level\": 2,\n"
        "      \"Maxed\": false\n"
        "    },\n"
        "    \"alpha\": {\n"
        "      \"Level\": 5,\n"
        "      \"Maxed\": true\n"
        "    }\n"
        "  },\n"
        "  \"Stack\": \"AQID+g==\",\n"
        "  \"History\": []\n"
        "}\n";
    EXPECT_EQ(TextOf(Sample()), expected);
}

TEST(PayloadTest, RoundTripThroughADatabaseKeepsEveryField) {
    engine::ScopedLogCapture log{true};
    // The folder is not there, so the database starts empty, and the test makes no save: the
    // values pass only through the document in memory.
    auto db = barkeep::DbConnection::Create("/nonexistent-barkeep-folder/db");
    BarState in = Sample();
    in.Pickup = 4;
    in.History = {{1, false}, {9, true}};
    db.Upload("bar", in);
    const BarState out = db.Download<BarState>("bar");
    EXPECT_EQ(out.Coins, 1250);
    EXPECT_FLOAT_EQ(out.Speed, 0.1f);
    EXPECT_EQ(out.Name, in.Name);
    EXPECT_EQ(out.Favourite, Kind::Wine);
    EXPECT_EQ(out.Pickup, 4);
    EXPECT_EQ(out.Counts, in.Counts);
    EXPECT_EQ(out.Upgrades, in.Upgrades);
    EXPECT_EQ(out.Stack, in.Stack);
    ASSERT_EQ(out.History.size(), 2u);
    EXPECT_EQ(out.History[1].Level, 9);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    db.Upload("renamed", Renamed{7});
    EXPECT_EQ(db.Download<Renamed>("renamed").value, 7);
    EXPECT_EQ(TextOf(Renamed{7}), "{\n  \"__value\": 7\n}\n");
    db.Upload("map", std::map<std::string, int>{{"b", 2}, {"a", 1}});
    // std::map iterates in key order, so a is stored before b although b was listed first.
    EXPECT_EQ((db.Download<barkeep::OrderedMap<int>>("map")), (barkeep::OrderedMap<int>{{"a", 1}, {"b", 2}}));
    db.Upload("array", std::array<int, 2>{4, 5});
    EXPECT_EQ((db.Download<std::array<int, 2>>("array")), (std::array<int, 2>{4, 5}));
}

TEST(Base64Test, RoundTripsEveryLengthAndRejectsMalformedText) {
    // The lengths cover all three padding forms, and the last row also uses both + and /.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases = {
        {{}, ""},
        {{0x66}, "Zg=="},
        {{0x66, 0x6f}, "Zm8="},
        {{0x66, 0x6f, 0x6f}, "Zm9v"},
        {{0x66, 0x6f, 0x6f, 0x62, 0x61}, "Zm9vYmE="},
        {{0x00, 0xff, 0xfe, 0x3e, 0x3f, 0x80, 0x7f}, "AP/+Pj+Afw=="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(barkeep::EncodeBase64(bytes), text);
        EXPECT_EQ(barkeep::DecodeBase64(text), bytes) << text;
    }
    // In order: wrong length, missing padding, too much padding, padding in the middle, non-zero
    // leftover bits, a foreign character, and data after padding. Zh== would decode to the same
    // byte as Zg== if the leftover bits were ignored, so only one spelling is accepted.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zh==", "Zm9*", "Zm=v"}) {
        EXPECT_FALSE(barkeep::DecodeBase64(bad).has_value()) << bad;
    }
}

TEST(PayloadTest, ReadingToleratesUnknownMissingNullAndMistypedMembers) {
    engine::ScopedLogCapture log{true};
    auto db = barkeep::DbConnection::Create("/nonexistent-barkeep-folder/db");
    // A record missing most members reads them as defaults.
    db.Upload("bar", std::map<std::string, int>{{"Coins", 9}});
    BarState read = db.Download<BarState>("bar");
    EXPECT_EQ(read.Coins, 9);
    EXPECT_FLOAT_EQ(read.Speed, 1.0f);  // missing: keeps the default
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    db.Upload("mixed", std::vector<std::optional<int>>{1, std::nullopt});
    // An optional reads null as absent; a plain int reads it as a mistyped value.
    EXPECT_EQ(db.Download<std::vector<std::optional<int>>>("mixed"), (std::vector<std::optional<int>>{1, std::nullopt}));
    // The null element becomes 0 and keeps its place, so the list does not get shorter.
    EXPECT_EQ(db.Download<std::vector<int>>("mixed"), (std::vector<int>{1, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"mixed[1]\""));

    db.Upload("wrong", Upgrade{3, true});
    log.Sink().Clear();
    EXPECT_EQ(db.Download<int>("wrong"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"wrong\" holds an object where a value of type int"));
    int value = 5;
    EXPECT_FALSE(db.TryDownload("wrong", value));
    // A failed read still overwrites the caller's variable: the 5 is gone, so callers cannot rely
    // on it as a fallback.
    EXPECT_EQ(value, 0);

    // Text is not converted, so even "true" does not fill a bool.
    db.Upload("nested", std::map<std::string, std::string>{{"Level", "high"}, {"Maxed", "true"}});
    log.Sink().Clear();
    const Upgrade upgrade = db.Download<Upgrade>("nested");
    EXPECT_EQ(upgrade.Level, 0);
    EXPECT_FALSE(upgrade.Maxed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"nested.Level\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"nested.Maxed\""));

    db.Upload("big", 5000000000LL);
    // Five billion is above the int limit of 2147483647, so it reads as 0 instead of being cut to
    // its low bits; long long still gets the full number.
    EXPECT_EQ(db.Download<int>("big"), 0);
    EXPECT_EQ(db.Download<long long>("big"), 5000000000LL);
    db.Upload("bytes", std::string("not base64!"));
    EXPECT_TRUE(db.Download<std::vector<std::uint8_t>>("bytes").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"bytes\" holds a string where a Base64 byte array"));
}

// An absent key reads as a zeroed record whatever its C++ initialisers; a stored null is a value
// (its zero) for numbers, bools and enumerations, and nothing for everything else.
TEST(PayloadTest, AbsentRecordsReadZeroedAndStoredNullsReadByKind) {
    engine::ScopedLogCapture log{true};
    testing_support::TempDataFolder folder("barkeep-payload");
    const std::string path = folder.Path() + "/db.json";
    // The file is written by hand because Upload refuses null payloads.
    ASSERT_TRUE(engine::platform::File::WriteAllText(
        path, "{\"int\": null, \"bool\": null, \"enum\": null, \"string\": null, \"record\": null, \"list\": null}"));
    auto db = barkeep::DbConnection::Create(path);

    const BarState absent = db.Download<BarState>("absent");
    EXPECT_FLOAT_EQ(absent.Speed, 0.0f);
    EXPECT_EQ(absent.Favourite, static_cast<Kind>(0));
    BarState tried;
    EXPECT_FALSE(db.TryDownload("absent", tried));
    // The record is zeroed even though the call returns false, so the initial speed of 1 does not
    // survive.
    EXPECT_FLOAT_EQ(tried.Speed, 0.0f);

    int i = 5;
    bool b = true;
    Kind k = Kind::Beer;
    std::string text = "x";
    BarState record;
    std::vector<int> list{1};
    EXPECT_TRUE(db.TryDownload("int", i));
    EXPECT_TRUE(db.TryDownload("bool", b));
    EXPECT_TRUE(db.TryDownload("enum", k));
    // From here on a stored null counts as nothing and returns false, yet the variables are still
    // emptied: "x" and the list holding 1 are both cleared.
    EXPECT_FALSE(db.TryDownload("string", text));
    EXPECT_FALSE(db.TryDownload("record", record));
    EXPECT_FALSE(db.TryDownload("list", list));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(b);
    EXPECT_EQ(k, static_cast<Kind>(0));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(list.empty());
    // A null stored directly under a key is read quietly, unlike the null inside a list of int,
    // which warns.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
