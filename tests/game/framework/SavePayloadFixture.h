#pragma once
// The record the save writer child process writes and the kill test checks.

#include <string>
#include <vector>

#include "game/framework/save/Payload.h"

namespace framework_tests {

struct WriterState {
    int Version = 0;
    std::vector<int> Values;  // every element equals Version
    std::string Note;
};
BARKEEP_PAYLOAD_FIELDS(WriterState, Version, Values, Note)

inline WriterState MakeWriterState(int version) {
    WriterState s;
    s.Version = version;
    s.Values.assign(1000, version);
    s.Note = "version " + std::to_string(version);
    return s;
}

inline const std::vector<std::string>& WriterDatabases() {
    static const std::vector<std::string> ids = {"shared.json", "levels/level1.json"};
    return ids;
}

}  // namespace framework_tests
