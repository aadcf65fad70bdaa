#pragma once
// Runs a helper program and kills it with SIGKILL at a chosen moment, for tests that a writer
// killed at any point leaves whole files behind. The helper's protocol on its standard output:
// one 'R' once it is ready, then one byte for every write it completed.

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

struct KilledChild {
    std::string error;          // empty when the child ran, wrote its 'R' and died by SIGKILL
    unsigned long reported = 0;  // writes it reported as completed before it died
};

// Starts `args[0]` with `args`, waits for its 'R', sleeps `delay` and kills it.
KilledChild SpawnAndKill(const std::vector<std::string>& args, std::chrono::microseconds delay);

}  // namespace testing_support
