/*
 * Describes the effect database and its entries to the class registry, which ties field names in
 * content to members; it has no logic of its own at play time.
 */
#include "game/framework/effects/PlayablePooledObjectDatabase.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

struct PlayablePooledObjectDatabaseFields {
    static void Entry(engine::ClassBuilder<PlayablePooledObjectEntry>& c) {
        c.Field("Key", &PlayablePooledObjectEntry::Key);
        c.Field("Value", &PlayablePooledObjectEntry::Value);
        // The sizes 0 and 100 repeat the initializers in PlayablePooledObjectEntry, so change them
        // in both places.
        c.Field("StartSize", &PlayablePooledObjectEntry::StartSize, 0);
        c.Field("MaxSize", &PlayablePooledObjectEntry::MaxSize, 100);
    }
    static void Database(engine::ClassBuilder<PlayablePooledObjectDatabase>& c) {
        c.Field("_entries", &PlayablePooledObjectDatabase::_entries);
    }
};

namespace {
// The entry type is registered ahead of the database whose _entries list is made of it.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<PlayablePooledObjectEntry>("PlayablePooledObjectEntry", &PlayablePooledObjectDatabaseFields::Entry);
    engine::Register<PlayablePooledObjectDatabase, engine::Asset>("PlayablePooledObjectDatabase",
                                                                  &PlayablePooledObjectDatabaseFields::Database);
    return true;
}();
}  // namespace

}  // namespace barkeep
