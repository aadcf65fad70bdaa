#pragma once
// The designer's list of pooled effects: one entry per key, with the template its pool copies,
// the initial capacity of the pool's free list and the most free instances it keeps.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/serialize/TemplateRef.h"

namespace barkeep {

struct PlayablePooledObjectEntry {
    std::string Key;
    engine::TemplateRef Value;  // root carries a PlayablePooledObject
    int StartSize = 0;
    int MaxSize = 100;
};

class PlayablePooledObjectDatabase : public engine::Asset {
public:
    const std::vector<PlayablePooledObjectEntry>& Entries() const { return _entries; }
    // For databases set up in code (tests, tools).
    void SetEntries(std::vector<PlayablePooledObjectEntry> entries) { _entries = std::move(entries); }

private:
    friend struct PlayablePooledObjectDatabaseFields;
    std::vector<PlayablePooledObjectEntry> _entries;
};

}  // namespace barkeep
