#pragma once
// Plays one seed of a level in this process, as `barkeep --headless --autoplay --seed S
// --seconds T` does from an empty data folder, and records it: the columns of MinuteColumns.h
// after every whole game minute and at the end, the events, and the game's own summary.
// The game keeps process-wide state (singletons, class-wide events, the random generator, the
// clock), so only one seed can play in a process at a time: SeedPool runs seeds side by side in
// child processes.

#include <cstdint>
#include <string>

#include "SeedRecord.h"
#include "engine/core/Log.h"

namespace balance {

struct SeedRunOptions {
    std::uint32_t seed = 1;
    int level = 1;
    double seconds = 2700.0;    // game seconds from the start of the game
    std::string contentRoot;    // empty: the game's default
    engine::LogLevel logLevel = engine::LogLevel::Warning;  // shown on stderr
};

// A level other than the one the game opens with from an empty save is loaded once the boot has
// reached a level; its times still count from the start of the game.
SeedRecord PlaySeed(const SeedRunOptions& options);

}  // namespace balance
