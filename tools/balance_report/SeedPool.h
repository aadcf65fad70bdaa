#pragma once
// Plays many seeds side by side: one child process per seed (fork), at most `jobs` at a time,
// each playing its seed with PlaySeed and handing its record back through a file in a scratch
// folder. The game keeps process-wide state, so seeds cannot share a process; the parent plays
// nothing itself and stays clean for the next child.

#include <vector>

#include "SeedRecord.h"
#include "SeedRun.h"

namespace balance {

// The records in the order of `runs`. A child that crashed or wrote no record gives a record
// whose failure says so.
std::vector<SeedRecord> PlaySeeds(const std::vector<SeedRunOptions>& runs, int jobs);

}  // namespace balance
