#pragma once
// Payload records shaped like the ones the game saves (counters, names, wallets as maps of string
// to int, carried stacks as Base64 byte arrays, nested and optional records), and the round-trip
// check the payload and save targets share.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/save/Payload.h"

namespace barkeep_fuzz {

enum class Kind { Beer = 0, Wine = 3 };

struct Upgrade {
    int Level = 0;
    bool Maxed = false;
};
BARKEEP_PAYLOAD_FIELDS(Upgrade, Level, Maxed)

struct CarriedStack {
    std::string Owner;
    std::vector<std::uint8_t> Bytes;
    std::optional<Upgrade> Bonus;
};
BARKEEP_PAYLOAD_FIELDS(CarriedStack, Owner, Bytes, Bonus)

struct BarState {
    int Coins = 0;
    float Speed = 1.0f;
    double Ratio = 0.5;
    std::string Name;
    Kind Favourite = Kind::Beer;
    std::optional<int> Pickup;
    std::vector<int> Counts;
    barkeep::OrderedMap<Upgrade> Upgrades;
    std::map<std::string, int> Wallet;
    std::vector<std::uint8_t> Stack;
    std::vector<CarriedStack> Carried;
    std::shared_ptr<Upgrade> Next;
    std::array<int, 3> Slots{};
    std::uint8_t Small = 0;
    std::int64_t Big = 0;
    std::uint64_t Huge = 0;
    std::vector<std::optional<std::string>> Notes;
};
BARKEEP_PAYLOAD_FIELDS(BarState, Coins, Speed, Ratio, Name, Favourite, Pickup, Counts, Upgrades, Wallet, Stack, Carried,
                       Next, Slots, Small, Big, Huge, Notes)

// Reads `in` as every payload type above (and the plain ones), and checks each value read: its
// JSON form must read back without a warning into a value with the same JSON form, and its save
// text must parse as JSON again. Fails the run otherwise.
void ReadAsEveryType(const barkeep::JsonIn& in);

}  // namespace barkeep_fuzz
